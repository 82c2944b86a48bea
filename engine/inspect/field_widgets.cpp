#include "engine/inspect/field_widgets.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/inspect/field_edit.hpp"
#include "engine/inspect/inspector.hpp"

namespace eng {

namespace {

// A text field that hands its text over when Enter is pressed or it loses focus.
bool textEdit(const char* label, std::string& text) {
    ImGui::InputText(label, &text);
    return ImGui::IsItemDeactivatedAfterEdit();
}

// Numbers of a JSON array, as many as given.
bool numbers(const Json& value, float* out, int count) {
    if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
    for (int i = 0; i < count; ++i) out[i] = value[i].is_number() ? value[i].get<float>() : 0.f;
    return true;
}

Json array(const float* v, int count) {
    Json out = Json::array();
    for (int i = 0; i < count; ++i) out.push_back(writeNumber(v[i]));
    return out;
}

// The widget for one field; the new value, as a scene file gives it, when changed.
std::optional<Json> widget(Inspector& inspector, const FieldInfo& field, const Json& value) {
    const char* label = field.name.c_str();
    switch (field.type->kind) {
        case ValueKind::Flag: {
            bool v = value.is_boolean() && value.get<bool>();
            if (ImGui::Checkbox(label, &v)) return Json(v);
            return std::nullopt;
        }
        case ValueKind::Integer: {
            int v = value.is_number_integer() ? value.get<int>() : 0;
            if (ImGui::InputInt(label, &v)) return Json(v);
            return std::nullopt;
        }
        case ValueKind::Number: {
            float v = value.is_number() ? value.get<float>() : 0.f;
            if (ImGui::DragFloat(label, &v, 0.01f)) return writeNumber(v);
            return std::nullopt;
        }
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Color: {
            int count = field.type->kind == ValueKind::Vec2   ? 2
                        : field.type->kind == ValueKind::Vec3 ? 3
                                                              : 4;
            float v[4] = {0, 0, 0, 1};
            numbers(value, v, count);
            bool changed = count == 2   ? ImGui::DragFloat2(label, v, 0.01f)
                           : count == 3 ? ImGui::DragFloat3(label, v, 0.01f)
                                        : ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_Float);
            if (changed) return array(v, count);
            return std::nullopt;
        }
        case ValueKind::Choice: {
            std::string now = value.is_string() ? value.get<std::string>() : value.dump();
            std::optional<Json> chosen;
            if (ImGui::BeginCombo(label, now.c_str())) {
                for (const auto& [name, number] : field.choices)
                    if (ImGui::Selectable(name.c_str(), name == now)) chosen = Json(name);
                ImGui::EndCombo();
            }
            return chosen;
        }
        case ValueKind::Text:
        case ValueKind::OptionalText:
        case ValueKind::Object:
        case ValueKind::Part: {
            // A text, an asset path or an object path; emptied, a reference or an optional text is
            // none.
            std::string text = value.is_string() ? value.get<std::string>() : "";
            if (!textEdit(label, text)) return std::nullopt;
            bool noneWhenEmpty = field.type->kind != ValueKind::Text;
            return text.empty() && noneWhenEmpty ? Json(nullptr) : Json(text);
        }
        case ValueKind::Binding:
        case ValueKind::List:
        case ValueKind::Record: {
            std::string text = value.dump(1);
            ImGui::InputTextMultiline(label, &text, ImVec2(0, ImGui::GetTextLineHeight() * 4));
            if (!ImGui::IsItemDeactivatedAfterEdit()) return std::nullopt;
            Json parsed = Json::parse(text, nullptr, false, true);
            if (!parsed.is_discarded()) return parsed;
            inspector.setEditFault(field.name + ": not JSON");
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

void fieldWidgets(Inspector& inspector, Part& part, const TypeInfo& type) {
    for (const FieldInfo& field : type.fields.fields) {
        ImGui::PushID(field.name.c_str());
        if (std::optional<Json> changed = widget(inspector, field, fieldValue(type, field, part)))
            inspector.setField(part, field.name, *changed);
        ImGui::PopID();
    }
}

}  // namespace eng
