/*
 * Hands the scene name given by its caller straight to the world's scenes.
 */
#include "game/flow/scene_door.hpp"

#include "engine/runtime/world.hpp"

namespace game {

void SceneDoor::describe(eng::TypeBuilder<SceneDoor>& t) { t.method<&SceneDoor::Open>("Open"); }

void SceneDoor::Open(std::string sceneName) { world().scenes.load(sceneName); }

}  // namespace game
