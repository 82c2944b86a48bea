#include "engine/scene/behaviour.hpp"

#include <typeinfo>

#include "engine/scene/registry.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/timed_routine.hpp"

namespace eng {

std::string_view Behaviour::kindName() const {
    // typeid of *this gives the most derived class, so an unregistered subclass of a registered
    // class still gets its C++ name.
    if (const TypeInfo* t = registry().find(std::type_index(typeid(*this)))) return t->name;
    return typeid(*this).name();
}

void Behaviour::onEnabledChanged() { tree().behaviourEnabledChanged(*this); }

void Behaviour::callLater(std::string method, float delaySeconds) {
    host().callLater(*this, std::move(method), delaySeconds, -1);
}

void Behaviour::callRepeating(std::string method, float delaySeconds, float periodSeconds) {
    host().callLater(*this, std::move(method), delaySeconds, periodSeconds < 0 ? 0 : periodSeconds);
}

void Behaviour::cancelCalls() { host().cancelCalls(*this); }

void Behaviour::startRoutine(TimedRoutine routine) {
    host().startRoutine(*this, std::move(routine));
}

void Behaviour::stopAllRoutines() { host().stopRoutines(*this); }

std::vector<Ref<Behaviour>> behavioursOf(const SceneObject& object) {
    std::vector<Ref<Behaviour>> out;
    for (auto& p : object.parts())
        if (auto* b = dynamic_cast<Behaviour*>(p.get())) out.push_back(b);
    return out;
}

}  // namespace eng
