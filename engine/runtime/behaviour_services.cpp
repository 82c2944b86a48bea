// The services Behaviour offers its code, carried out by the World's scheduler.
#include "engine/runtime/world.hpp"

namespace eng {

void Behaviour::callLater(std::string method, float delaySeconds) {
    world().scheduler.callLater(*this, std::move(method), delaySeconds);
}

void Behaviour::callRepeating(std::string method, float delaySeconds, float periodSeconds) {
    world().scheduler.callLater(*this, std::move(method), delaySeconds,
                                periodSeconds < 0 ? 0 : periodSeconds);
}

void Behaviour::cancelCalls() { world().scheduler.cancelCalls(*this); }

void Behaviour::startRoutine(TimedRoutine routine) {
    world().scheduler.startRoutine(*this, std::move(routine));
}

// Routines are stopped apart from invokes, so ending both takes this and cancelInvoke().
void Behaviour::stopAllRoutines() { world().scheduler.stopRoutines(*this); }

}  // namespace eng
