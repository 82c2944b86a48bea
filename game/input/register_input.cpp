#include "game/input/register_input.hpp"

#include "engine/scene/registry.hpp"
#include "game/input/drag.hpp"

namespace game {

void registerInputBehaviours() { eng::registry().add<Drag>("Drag"); }

}  // namespace game
