/*
 * Pairs the three input behaviour types with the strings they are registered under, each spelled
 * like its class.
 */
#include "game/input/register_input.hpp"

#include "engine/scene/registry.hpp"
#include "game/input/drag.hpp"
#include "game/input/next_control_arrow.hpp"
#include "game/input/wrong_drop_cue.hpp"

namespace game {

void registerInputBehaviours() {
    eng::registry().add<Drag>("Drag");
    eng::registry().add<NextControlArrow>("NextControlArrow");
    eng::registry().add<WrongDropCue>("WrongDropCue");
}

}  // namespace game
