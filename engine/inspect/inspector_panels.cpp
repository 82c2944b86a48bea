#include "engine/inspect/inspector_panels.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <typeindex>

#include "engine/content/object_path.hpp"
#include "engine/inspect/collider_outlines.hpp"
#include "engine/inspect/field_widgets.hpp"
#include "engine/inspect/inspector.hpp"
#include "engine/runtime/world.hpp"

namespace eng {

namespace {

constexpr float panelWidth = 430;
const ImVec4 faultColour(1.f, 0.45f, 0.4f, 1.f);

bool containsAnyCase(const std::string& text, const std::string& part) {
    auto lower = [](unsigned char c) { return std::tolower(c); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// --- Time -------------------------------------------------------------------

void timeSection(Inspector& inspector) {
    Clock& clock = inspector.world().clock;
    bool paused = inspector.paused();
    if (ImGui::Checkbox("Pause", &paused)) inspector.setPaused(paused);
    ImGui::SameLine();
    ImGui::BeginDisabled(!paused);
    if (ImGui::Button("One frame")) inspector.stepOneFrame();
    ImGui::EndDisabled();
    float scale = clock.timeScale();
    if (ImGui::SliderFloat("time scale", &scale, 0, 4, "%.2f")) clock.setTimeScale(scale);
    ImGui::Text("game time %.2f s   frame %.1f ms", clock.time(), clock.unscaledDeltaTime() * 1000);
}

// --- Tree -------------------------------------------------------------------

void objectLabel(const SceneObject& o) {
    if (!o.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
}

void objectNode(Inspector& inspector, SceneObject& o) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (o.childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (inspector.selected() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    bool inactive = !o.activeInHierarchy();
    objectLabel(o);
    bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name.c_str());
    if (inactive) ImGui::PopStyleColor();
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) inspector.select(&o);
    if (!open) return;
    for (const auto& child : o.children()) objectNode(inspector, *child);
    ImGui::TreePop();
}

// With a filter, the objects whose names hold it, each by its path.
void filteredList(Inspector& inspector, const SceneTree& tree) {
    tree.forEachObject([&](SceneObject& o) {
        if (!containsAnyCase(o.name, inspector.filter)) return;
        bool inactive = !o.activeInHierarchy();
        objectLabel(o);
        if (ImGui::Selectable(pathOf(o).c_str(), inspector.selected() == &o)) inspector.select(&o);
        if (inactive) ImGui::PopStyleColor();
    });
}

void treeSection(Inspector& inspector) {
    World& world = inspector.world();
    ImGui::InputTextWithHint("##filter", "filter by name", &inspector.filter);
    ImGui::BeginChild("tree", ImVec2(0, 170), true);
    // The screen layer's objects (banner, advert cards, the grown-ups' check)
    // are listed after the scene's: they are drawn over it.
    const SceneTree& screen = world.screen.tree();
    if (!inspector.filter.empty()) {
        filteredList(inspector, world);
        filteredList(inspector, screen);
    } else {
        ImGui::TextDisabled("scene %s", world.scenes.activeName().c_str());
        for (const auto& root : world.roots())
            if (!root->keptAcrossLoads()) objectNode(inspector, *root);
        ImGui::Separator();
        ImGui::TextDisabled("kept across loads");
        for (const auto& root : world.roots())
            if (root->keptAcrossLoads()) objectNode(inspector, *root);
        ImGui::Separator();
        ImGui::TextDisabled("screen layer");
        for (const auto& root : screen.roots()) objectNode(inspector, *root);
    }
    ImGui::EndChild();
}

// --- The selected object ----------------------------------------------------------

void transform(Inspector& inspector, SceneObject& o) {
    ImGui::InputText("name", &o.name);
    ImGui::InputText("tag", &o.tag);
    bool active = o.activeSelf();
    if (ImGui::Checkbox("active", &active)) inspector.setActive(o, active);
    Vec3 position = o.localPosition;
    if (ImGui::DragFloat3("position", &position.x, 0.01f)) inspector.setPosition(o, position);
    Vec3 degrees = o.localEulerAngles();
    if (ImGui::DragFloat3("rotation", &degrees.x, 0.5f)) o.setLocalEulerAngles(degrees);
    ImGui::DragFloat3("scale", &o.localScale.x, 0.01f);
}

void partSection(Inspector& inspector, Part& part) {
    const TypeInfo* type = registry().find(std::type_index(typeid(part)));
    std::string title =
        std::string(part.kindName()) + (type && type->isBehaviour ? " (behaviour)" : "");
    ImGui::PushID(&part);
    bool enabled = part.enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) part.setEnabled(enabled);
    ImGui::SameLine();
    if (ImGui::TreeNodeEx(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
        if (type)
            fieldWidgets(inspector, part, *type);
        else
            ImGui::TextDisabled("made by code: no described fields");
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void selectedSection(Inspector& inspector) {
    SceneObject* o = inspector.selected();
    if (!o) {
        ImGui::TextDisabled("nothing selected: pick an object in the tree or tap it in the game");
        return;
    }
    ImGui::TextUnformatted(pathOf(*o).c_str());
    ImGui::SameLine();
    if (ImGui::SmallButton("copy")) inspector.copySelected();
    if (!inspector.editFault().empty())
        ImGui::TextColored(faultColour, "%s", inspector.editFault().c_str());
    ImGui::PushItemWidth(-150);
    transform(inspector, *o);
    for (const auto& part : o->parts()) partSection(inspector, *part);
    ImGui::PopItemWidth();
}

// --- Log --------------------------------------------------------------------------

ImVec4 levelColour(log::Level level) {
    switch (level) {
        case log::Level::Debug:
            return ImVec4(0.6f, 0.6f, 0.6f, 1);
        case log::Level::Info:
            return ImVec4(0.9f, 0.9f, 0.9f, 1);
        case log::Level::Warning:
            return ImVec4(1.f, 0.8f, 0.3f, 1);
        case log::Level::Error:
            return faultColour;
    }
    return ImVec4(1, 1, 1, 1);
}

const char* levelName(log::Level level) {
    static const char* names[] = {"debug", "info", "warning", "error"};
    return names[static_cast<int>(level)];
}

void logSection(Inspector& inspector) {
    LogTail& tail = inspector.logTail();
    if (ImGui::SmallButton("clear")) tail.clear();
    if (!tail.faults().empty()) {
        ImGui::TextUnformatted("faults in hooks");
        for (const LogTail::Fault& f : tail.faults()) {
            ImGui::PushID(&f);
            SceneObject* o = f.object.get();
            ImGui::BeginDisabled(!o);
            if (ImGui::SmallButton("select")) inspector.select(o);
            ImGui::EndDisabled();
            ImGui::SameLine();
            ImGui::TextColored(faultColour, "%s.%s on \"%s\": %s", f.kind.c_str(), f.member.c_str(),
                               f.objectName.c_str(), f.what.c_str());
            ImGui::PopID();
        }
    }
    ImGui::BeginChild("log", ImVec2(0, 110), true, ImGuiWindowFlags_HorizontalScrollbar);
    for (const LogTail::Line& line : tail.lines())
        ImGui::TextColored(levelColour(line.level), "%-7s %s", levelName(line.level),
                           line.text.c_str());
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
    ImGui::EndChild();
}

PictureToDisplay pictureToDisplay(Vec2 logical) {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    float scale = std::min(display.x / logical.x, display.y / logical.y);
    return {Vec2((display.x - logical.x * scale) / 2, (display.y - logical.y * scale) / 2), scale};
}

}  // namespace

void drawInspectorPanels(Inspector& inspector, Vec2 logicalSize, Vec2 pointer) {
    ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x - panelWidth, 0), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(panelWidth, display.y), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) {
        if (!inspector.reloadFault.empty()) {
            ImGui::PushTextWrapPos(0);
            ImGui::TextColored(faultColour, "%s", inspector.reloadFault.c_str());
            ImGui::PopTextWrapPos();
        }
        if (ImGui::CollapsingHeader("Time", ImGuiTreeNodeFlags_DefaultOpen)) timeSection(inspector);
        if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
            ImGui::Checkbox("taps pick", &inspector.pickTaps);
            ImGui::SameLine();
            ImGui::Checkbox("colliders and hit order", &inspector.showColliders);
            treeSection(inspector);
        }
        if (ImGui::CollapsingHeader("Selected", ImGuiTreeNodeFlags_DefaultOpen))
            selectedSection(inspector);
        if (ImGui::CollapsingHeader("Log", ImGuiTreeNodeFlags_DefaultOpen)) logSection(inspector);
    }
    ImGui::End();
    if (inspector.showColliders)
        drawColliderOutlines(inspector.world(), logicalSize, pictureToDisplay(logicalSize),
                             inspector.hitOrder(pointer));
}

}  // namespace eng
