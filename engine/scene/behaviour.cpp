#include "engine/scene/behaviour.hpp"

#include <typeinfo>

#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace eng {

std::string_view Behaviour::kindName() const {
    if (const TypeInfo* t = registry().find(std::type_index(typeid(*this)))) return t->name;
    return typeid(*this).name();
}

void Behaviour::onEnabledChanged() { world().behaviourEnabledChanged(*this); }

void Behaviour::invoke(std::string method, float delaySeconds) {
    world().scheduler.invoke(*this, std::move(method), delaySeconds);
}

void Behaviour::invokeRepeating(std::string method, float delaySeconds, float periodSeconds) {
    world().scheduler.invoke(*this, std::move(method), delaySeconds, periodSeconds < 0 ? 0 : periodSeconds);
}

void Behaviour::cancelInvoke() { world().scheduler.cancelInvokes(*this); }

void Behaviour::startRoutine(TimedRoutine routine) { world().scheduler.startRoutine(*this, std::move(routine)); }

void Behaviour::stopAllRoutines() { world().scheduler.stopRoutines(*this); }

}  // namespace eng
