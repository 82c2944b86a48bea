/*
 * Waits out a fixed delay as a coroutine, then loads a scene.
 */
#include "game/stages/next_stage.hpp"

#include "engine/runtime/world.hpp"

namespace game {

eng::TimedRoutine loadAfterDelay(eng::World& world, const int& index) {
    co_await eng::WaitSeconds{nextStageDelay};
    world.scenes.load(index);
}

}  // namespace game
