#pragma once
// The scheduler runs delayed calls (methods called by name after a delay, once
// or repeating) and timed routines, all on game time. Entries added while it
// runs wait for the next pass; entries of a destroyed behaviour are dropped.
#include <string>
#include <vector>

#include "engine/scene/handle.hpp"
#include "engine/scene/timed_routine.hpp"

namespace eng {

class Behaviour;
class Clock;
class MethodCalls;

class Scheduler {
  public:
    // Waits follow the clock's game time; delayed calls go through calls.
    Scheduler(const Clock& clock, MethodCalls& calls) : clock_(clock), calls_(calls) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls owner's method by name after delaySeconds; with periodSeconds >= 0
    // it repeats every periodSeconds after that.
    void callLater(Behaviour& owner, std::string method, float delaySeconds,
                   float periodSeconds = -1);
    // Cancels every pending delayed call of owner.
    void cancelCalls(Behaviour& owner);
    // Runs the routine to its first wait now, then keeps it until it ends.
    void startRoutine(Behaviour& owner, TimedRoutine routine);
    void stopRoutines(Behaviour& owner);

    // Delayed calls that are due, then routines whose wait has ended.
    void run();
    // Drops everything whose owner is gone.
    void dropOrphans();
    // Drops everything.
    void clear();

    std::size_t pendingCalls() const;
    std::size_t activeRoutines() const;

  private:
    struct Call {
        Ref<Behaviour> owner;
        std::string method;
        double due;
        float period;
        bool cancelled = false;
    };
    struct Routine {
        Ref<Behaviour> owner;
        TimedRoutine::Handle handle;
        double due = 0;
        long frame = 0;
        bool stopped = false;
    };
    // Resumes r once; returns false when it has finished or faulted.
    bool resume(Routine& r);
    bool waitOver(const Routine& r) const;

    const Clock& clock_;
    MethodCalls& calls_;
    std::vector<Call> pending_;
    std::vector<Routine> routines_;
};

}  // namespace eng
