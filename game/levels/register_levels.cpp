#include "game/levels/register_levels.hpp"

#include <cmath>
#include <string>
#include <variant>

#include "engine/content/scene_check.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/controls.hpp"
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

// The level a scene starts at must be one of its levels (the manager indexes Levels with it).
std::vector<eng::FieldFault> startLevelAmongLevels(const eng::Behaviour& b) {
    const auto& m = static_cast<const LevelManager&>(b);
    const int count = static_cast<int>(m.Levels.size());
    if (count == 0) return {{"/Levels", "the scene needs at least one level"}};
    if (m.StartLevel >= 1 && m.StartLevel <= count) return {};
    return {{"/StartLevel", "is " + std::to_string(m.StartLevel) +
                                "; the scene's levels are 1 to " + std::to_string(count)}};
}

// The button at index i starts level i + 1: the locks follow the index, so a button that
// started another level (0, or one past the last) would fault in play or open a locked level.
std::vector<eng::FieldFault> levelButtonsInOrder(const eng::Behaviour& b) {
    const auto& select = static_cast<const LevelSelect&>(b);
    std::vector<eng::FieldFault> faults;
    for (std::size_t i = 0; i < select.LevelButtons.size(); ++i) {
        const eng::Button* button = select.LevelButtons[i].get();
        if (!button) continue;
        for (const eng::Binding& binding : button->onClick) {
            if (binding.method != "PlayLevel") continue;
            const int* level = std::get_if<int>(&binding.arg);
            if (level && *level == static_cast<int>(i) + 1) continue;
            faults.push_back({"/LevelButtons/" + std::to_string(i),
                              "button \"" + button->object().name + "\" starts level " +
                                  (level ? std::to_string(*level) : std::string("(no number)")) +
                                  "; the button at index " + std::to_string(i) +
                                  " must start level " + std::to_string(i + 1)});
        }
    }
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
    eng::requireFields("LevelManager", startLevelAmongLevels);
    r.add<LevelSelect>("LevelSelect");
    eng::requireFields("LevelSelect", levelButtonsInOrder);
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
