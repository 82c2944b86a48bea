#pragma once
// The stages' next control: a wait of 3 s of game time, then the load of the
// build index the control passed. Each press starts its own wait; the index is
// read when the wait ends, so the last press decides.
#include "engine/scene/timed_routine.hpp"

namespace eng {
class World;
}

namespace game {

inline constexpr float nextStageDelay = 3;  // seconds from the next control to the load

// The wait-then-load routine; `index` must outlive it (a field of the behaviour
// that runs it, whose routines end with its object).
eng::TimedRoutine loadAfterDelay(eng::World& world, const int& index);

}  // namespace game
