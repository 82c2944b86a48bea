// The services Behaviour offers its code, carried out by the World's scheduler.
#include "engine/runtime/world.hpp"

namespace eng {

// Hands the call to the scheduler with this behaviour as its owner, which is how cancelInvoke()
// can later cancel without naming a method.
void Behaviour::invoke(std::string method, float delaySeconds) {
    world().scheduler.invoke(*this, std::move(method), delaySeconds);
}

// A negative period is raised to 0 before the scheduler gets it.
void Behaviour::invokeRepeating(std::string method, float delaySeconds, float periodSeconds) {
    world().scheduler.invoke(*this, std::move(method), delaySeconds,
                             periodSeconds < 0 ? 0 : periodSeconds);
}

void Behaviour::cancelInvoke() { world().scheduler.cancelInvokes(*this); }

void Behaviour::startRoutine(TimedRoutine routine) {
    world().scheduler.startRoutine(*this, std::move(routine));
}

// Routines are stopped apart from invokes, so ending both takes this and cancelInvoke().
void Behaviour::stopAllRoutines() { world().scheduler.stopRoutines(*this); }

}  // namespace eng
