/*
 * Makes the level behaviours known to the engine by text name and states what a scene using them
 * must hold: whole-second times in timed levels, and an object with the tag that levelManagerOf
 * looks up.
 */
#include "game/levels/register_levels.hpp"

#include <cmath>
#include <string>

#include "engine/content/scene_check.hpp"
#include "engine/scene/registry.hpp"
#include "game/levels/camera_follow.hpp"
#include "game/levels/delivery_spot.hpp"
#include "game/levels/game_tutorial.hpp"
#include "game/levels/instruction_picture.hpp"
#include "game/levels/level_manager.hpp"
#include "game/levels/level_select.hpp"
#include "game/levels/patched_cracks.hpp"
#include "game/levels/pedal.hpp"
#include "game/levels/vehicle_drive.hpp"

namespace game {

namespace {

// A timed level fails only when its countdown reaches 0 exactly, which a time
// with a fractional part never does: such a level could never be lost.
std::vector<eng::FieldFault> wholeLevelTimes(const eng::Behaviour& b) {
    std::vector<eng::FieldFault> faults;
    // The cast is unchecked, which holds because registerLevelBehaviours ties this check to the
    // name LevelManager alone.
    const auto& levels = static_cast<const LevelManager&>(b).Levels;
    // 90.5 would tick down through 0.5 to -0.5 and miss 0, so it is reported; 90 passes, and
    // untimed levels are skipped.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].isTimeBased && levels[i].LevelTime != std::trunc(levels[i].LevelTime))
            faults.push_back({"/Levels/" + std::to_string(i) + "/LevelTime",
                              "a timed level needs a whole number of seconds (it has " +
                                  std::to_string(levels[i].LevelTime) +
                                  "), or its time never runs out"});
    return faults;
}

void looksUpTag(const char* behaviour, const char* tag) {
    eng::require({.behaviour = behaviour, .names = {}, .tags = {tag}});
}

}  // namespace

void registerLevelBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<LevelManager>("LevelManager");
    // The text must equal the name given to add, here and in the looksUpTag calls, to mean the
    // same behaviour.
    eng::requireFields("LevelManager", wholeLevelTimes);
    r.add<LevelSelect>("LevelSelect");
    r.add<GameTutorial>("GameTutorial");
    looksUpTag("GameTutorial", "GameController");
    r.add<VehicleDrive>("VehicleDrive");
    r.add<Pedal>("Pedal");
    r.add<CameraFollow>("CameraFollow");
    r.add<DeliverySpot>("DeliverySpot");
    looksUpTag("DeliverySpot", "GameController");
    r.add<PatchedCracks>("PatchedCracks");
    // PatchedCracks reaches the tag through completeObjective, and InstructionPicture through
    // levelManagerOf directly.
    looksUpTag("PatchedCracks", "GameController");
    r.add<InstructionPicture>("InstructionPicture");
    looksUpTag("InstructionPicture", "GameController");
}

}  // namespace game
