#pragma once
// What a behaviour may ask of the world it lives in: delayed calls of its
// methods and routines, both on game time. The scene layer declares it and a
// scene tree holds one; the runtime's World carries it out with its
// scheduler, so the scene layer builds and links without the runtime.
#include <stdexcept>
#include <string>

namespace eng {

class Behaviour;
class TimedRoutine;

class BehaviourHost {
  public:
    virtual ~BehaviourHost() = default;
    // Calls owner's method by name after delaySeconds of game time; with
    // periodSeconds >= 0 again every periodSeconds after that.
    virtual void callLater(Behaviour& owner, std::string method, float delaySeconds,
                           float periodSeconds) = 0;
    // Drops every pending delayed call of owner.
    virtual void cancelCalls(Behaviour& owner) = 0;
    // Runs the routine to its first wait now, then keeps it until it ends.
    virtual void startRoutine(Behaviour& owner, TimedRoutine routine) = 0;
    virtual void stopRoutines(Behaviour& owner) = 0;
};

// The host as the class that carries it out (the World, for game code).
template <class W>
W& hostAs(BehaviourHost& host) {
    if (auto* w = dynamic_cast<W*>(&host)) return *w;
    throw std::logic_error("the scene tree's host is not the one asked for");
}

}  // namespace eng
