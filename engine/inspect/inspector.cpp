#include "engine/inspect/inspector.hpp"

#include <typeindex>

#include "engine/content/scene_writer.hpp"
#include "engine/inspect/field_edit.hpp"
#include "engine/runtime/world.hpp"

namespace eng {

Inspector::Inspector(World& world) : world_(world) {}

std::vector<SceneObject*> Inspector::hitOrder(Vec2 screen) const {
    std::vector<SceneObject*> order;
    for (const Input::Hit& hit : world_.input.hitsBelow(layer_, screen))
        if (SceneObject* o = hit.object.get()) order.push_back(o);
    return order;
}

SceneObject* Inspector::pick(Vec2 screen) {
    std::vector<SceneObject*> order = hitOrder(screen);
    selected_ = order.empty() ? nullptr : order.front();
    return selected_.get();
}

std::string Inspector::setField(Part& part, std::string_view field, const Json& value) {
    const TypeInfo* type = registry().find(std::type_index(typeid(part)));
    const FieldInfo* info = type ? type->field(field) : nullptr;
    if (!info)
        editFault_ = std::string(part.kindName()) + " has no field \"" + std::string(field) + "\"";
    else
        editFault_ = editField(*type, *info, part, value, world_);
    return editFault_;
}

void Inspector::setPosition(SceneObject& object, Vec3 local) { object.localPosition = local; }

void Inspector::setActive(SceneObject& object, bool active) { object.setActive(active); }

bool Inspector::takeFrame() {
    if (!paused_) return true;
    bool step = stepOnce_;
    stepOnce_ = false;
    return step;
}

std::string Inspector::copySelected() {
    const SceneObject* o = selected();
    if (!o) return "";
    std::string text = writeObjectEntry(*o).dump(2);
    if (clipboard_) clipboard_(text);
    return text;
}

}  // namespace eng
