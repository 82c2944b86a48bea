#include "game/levels/objectives.hpp"

#include "engine/runtime/world.hpp"
#include "game/levels/level_manager.hpp"
#include "game/scene_access.hpp"

namespace game {

LevelManager& levelManagerOf(eng::World& world) {
    eng::SceneObject* controller = world.findWithTag(gameControllerTag);
    if (!controller)
        throw eng::EmptyReference(std::string("no active object tagged \"") + gameControllerTag +
                                  "\"");
    return requirePart<LevelManager>(*controller, "LevelManager");
}

void completeObjective(eng::World& world) {
    LevelManager& manager = levelManagerOf(world);
    // Lowered before the check, so going from 1 to 0 starts the win in this call.
    manager.Objectives -= 1;
    manager.OnLevelCheck();
}

}  // namespace game
