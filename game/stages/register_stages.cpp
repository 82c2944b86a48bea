#include "game/stages/register_stages.hpp"

#include "engine/content/registry.hpp"
#include "game/stages/ciment_clear_script.hpp"
#include "game/stages/enable_tool_animation.hpp"
#include "game/stages/puli_trigger_script.hpp"
#include "game/stages/sand_trigger_script.hpp"
#include "game/stages/scene1.hpp"
#include "game/stages/scene2.hpp"
#include "game/stages/scene3.hpp"
#include "game/stages/scene4.hpp"
#include "game/stages/set_upbrick_script.hpp"

namespace game {

void registerStageBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<Scene1>("Scene1");
    r.add<PuliTriggerScript>("PuliTriggerScript");
    r.add<CimentClearScript>("CimentClearScript");
    r.add<Scene2>("Scene2");
    r.add<SandTriggerScript>("SandTriggerScript");
    r.add<EnableToolAnimation>("EnableToolAnimation");
    r.add<SetUpbrickScript>("SetUpbrickScript");
    r.add<Scene3>("Scene3");
    r.add<Scene4>("Scene4");
}

}  // namespace game
