#include "engine/schedule/scheduler.hpp"

#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/method_calls.hpp"

namespace eng {

namespace {
// Waits end when game time reaches them; the margin absorbs float steps (180 x 1/60 s is 3 s).
constexpr double timeMargin = 1e-5;
}  // namespace

Scheduler::~Scheduler() { clear(); }

void Scheduler::callLater(Behaviour& owner, std::string method, float delaySeconds,
                          float periodSeconds) {
    pending_.push_back(
        {owner, std::move(method), clock_.time() + std::max(0.f, delaySeconds), periodSeconds});
}

void Scheduler::cancelCalls(Behaviour& owner) {
    for (auto& c : pending_)
        if (c.owner.get() == &owner) c.cancelled = true;
}

void Scheduler::startRoutine(Behaviour& owner, TimedRoutine routine) {
    // release() empties the TimedRoutine, so its destructor leaves the frame alone and this class
    // must destroy it.
    Routine r{owner, routine.release()};
    if (!r.handle) return;
    if (resume(r)) routines_.push_back(r);
}

void Scheduler::stopRoutines(Behaviour& owner) {
    for (auto& r : routines_)
        if (r.owner.get() == &owner) r.stopped = true;
}

bool Scheduler::resume(Routine& r) {
    Behaviour* owner = r.owner.get();
    // Clears the previous wait, which also lets go of its operation; the next co_await fills it
    // again.
    r.handle.promise().wait = {};
    if (owner) {
        r.handle.resume();
        // The promise stores an exception that escapes the routine, so it surfaces here and not
        // out of resume().
        if (auto error = r.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reportFault(r.owner.get(), "routine", e.what());
            } catch (...) {
                reportFault(r.owner.get(), "routine", "unknown fault");
            }
        }
    }
    if (!owner || r.handle.done() || r.handle.promise().error) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    const RoutineWait& w = r.handle.promise().wait;
    // Only a Seconds wait uses due: 3 s begun at time 10 gives 13.
    r.due = clock_.time() + (w.kind == RoutineWait::Kind::Seconds ? w.seconds : 0);
    r.frame = clock_.frameCount();
    return true;
}

bool Scheduler::waitOver(const Routine& r) const {
    // A wait never ends in the frame it began, not even one of 0 s.
    if (clock_.frameCount() <= r.frame) return false;
    const RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds:
            return clock_.time() + timeMargin >= r.due;
        case RoutineWait::Kind::NextFrame:
            return true;
        // An empty operation counts as finished, so the routine goes on in the next frame.
        case RoutineWait::Kind::Operation:
            return !w.operation || w.operation->isDone;
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

void Scheduler::run() {
    // Only entries that existed when the pass began; new ones wait for the next.
    const double now = clock_.time();
    const std::size_t callCount = pending_.size();
    for (std::size_t i = 0; i < callCount; ++i) {
        if (pending_[i].cancelled || now + timeMargin < pending_[i].due) continue;
        Behaviour* b = pending_[i].owner.get();
        if (!b || b->isDestroyed()) {
            pending_[i].cancelled = true;
            continue;
        }
        // The called method may add calls and reallocate pending_, so the name is read from a
        // copy. The entry is updated before the call, so a cancel made inside the method holds.
        Call c = pending_[i];
        if (c.period >= 0)
            pending_[i].due += std::max(c.period, 1e-3f);
        else
            pending_[i].cancelled = true;
        // A name the behaviour has no method of is ignored; the debug line helps find a typo.
        if (!calls_.call(*b, c.method))
            log::debug("delayed call of \"" + c.method +
                       "\" ignored: " + std::string(b->kindName()) + " on \"" + b->object().name +
                       "\" has no method of that name");
    }
    std::erase_if(pending_, [](const Call& c) { return c.cancelled || !c.owner; });

    const std::size_t routineCount = routines_.size();
    for (std::size_t i = 0; i < routineCount; ++i) {
        Routine& r = routines_[i];
        if (!r.handle) continue;
        if (r.stopped || !r.owner || r.owner->isDestroyed()) {
            r.handle.destroy();
            r.handle = {};
            continue;
        }
        if (!waitOver(r)) continue;
        Routine copy = r;  // resume may start routines, which grows the vector
        bool alive = resume(copy);
        bool stoppedMeanwhile =
            routines_[i].stopped;  // the routine may have stopped its owner's routines
        // Stored by index, as r may dangle once the vector has grown.
        routines_[i] = copy;
        routines_[i].stopped = routines_[i].stopped || stoppedMeanwhile;
        if (!alive) routines_[i].handle = {};
    }
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

void Scheduler::dropOrphans() {
    std::erase_if(pending_, [](const Call& c) { return c.cancelled || !c.owner; });
    for (auto& r : routines_)
        if (r.handle && (!r.owner || r.stopped)) {
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const Routine& r) { return !r.handle; });
}

void Scheduler::clear() {
    pending_.clear();
    // Clearing the vector would not free the coroutine frames.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

std::size_t Scheduler::pendingCalls() const {
    return std::count_if(pending_.begin(), pending_.end(),
                         [](const Call& c) { return !c.cancelled && c.owner; });
}

std::size_t Scheduler::activeRoutines() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const Routine& r) { return r.handle && !r.stopped; });
}

}  // namespace eng
