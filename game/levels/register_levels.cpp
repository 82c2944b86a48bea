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
#include "game/levels/objectives.hpp"
#include "game/levels/patched_cracks.hpp"
#include "game/levels/pedal.hpp"
#include "game/levels/vehicle_drive.hpp"
#include "game/looked_up.hpp"

namespace game {

namespace {

// A timed level fails only when its countdown reaches 0 exactly, which a time
// with a fractional part never does: such a level could never be lost.
std::vector<eng::FieldFault> wholeLevelTimes(const eng::Behaviour& b) {
    std::vector<eng::FieldFault> faults;
    const auto& levels = static_cast<const LevelManager&>(b).Levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].isTimeBased && levels[i].LevelTime != std::trunc(levels[i].LevelTime))
            faults.push_back({"/Levels/" + std::to_string(i) + "/LevelTime",
                              "a timed level needs a whole number of seconds (it has " +
                                  std::to_string(levels[i].LevelTime) +
                                  "), or its time never runs out"});
    return faults;
}

// Each of these finds the level manager through completeObjective or levelManagerOf.
void looksUpTheLevelManager(const char* behaviour) {
    looksUp(behaviour, std::vector<std::string>{}, std::vector<std::string>{gameControllerTag});
}

}  // namespace

void registerLevelBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<LevelManager>("LevelManager");
    eng::requireFields("LevelManager", wholeLevelTimes);
    r.add<LevelSelect>("LevelSelect");
    r.add<GameTutorial>("GameTutorial");
    looksUpTheLevelManager("GameTutorial");
    r.add<VehicleDrive>("VehicleDrive");
    r.add<Pedal>("Pedal");
    r.add<CameraFollow>("CameraFollow");
    r.add<DeliverySpot>("DeliverySpot");
    looksUpTheLevelManager("DeliverySpot");
    r.add<PatchedCracks>("PatchedCracks");
    looksUpTheLevelManager("PatchedCracks");
    r.add<InstructionPicture>("InstructionPicture");
    looksUpTheLevelManager("InstructionPicture");
}

}  // namespace game
