/*
 * Connects behaviours to the type registry for their names and to their tree for enabled changes.
 */
#include "engine/scene/behaviour.hpp"

#include <typeinfo>

#include "engine/scene/registry.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

std::string_view Behaviour::kindName() const {
    // typeid of *this gives the most derived class, so an unregistered subclass of a registered
    // class still gets its C++ name.
    if (const TypeInfo* t = registry().find(std::type_index(typeid(*this)))) return t->name;
    return typeid(*this).name();
}

void Behaviour::onEnabledChanged() { tree().behaviourEnabledChanged(*this); }

std::vector<Ref<Behaviour>> behavioursOf(const SceneObject& object) {
    std::vector<Ref<Behaviour>> out;
    for (auto& p : object.parts())
        if (auto* b = dynamic_cast<Behaviour*>(p.get())) out.push_back(b);
    return out;
}

}  // namespace eng
