#include "game/stages/register_stages.hpp"

#include "engine/scene/registry.hpp"
#include "game/looked_up.hpp"
#include "game/stages/ciment_clear_script.hpp"
#include "game/stages/collision_script.hpp"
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
    looksUp("Scene1", Scene1::lookedUpNames);
    r.add<PuliTriggerScript>("PuliTriggerScript");
    looksUp("PuliTriggerScript", PuliTriggerScript::lookedUpNames, PuliTriggerScript::lookedUpTags);
    r.add<CimentClearScript>("CimentClearScript");
    looksUp("CimentClearScript", CimentClearScript::lookedUpNames, CimentClearScript::lookedUpTags);
    r.add<Scene2>("Scene2");
    looksUp("Scene2", Scene2::lookedUpNames);
    r.add<SandTriggerScript>("SandTriggerScript");
    looksUp("SandTriggerScript", SandTriggerScript::lookedUpNames);
    r.add<EnableToolAnimation>("EnableToolAnimation");
    looksUp("EnableToolAnimation", EnableToolAnimation::lookedUpNames);
    r.add<SetUpbrickScript>("SetUpbrickScript");
    looksUp("SetUpbrickScript", SetUpbrickScript::lookedUpNames);
    r.add<Scene3>("Scene3");
    r.add<Scene4>("Scene4");
    r.add<CollisionScript>("CollisionScript");
    looksUp("CollisionScript", CollisionScript::lookedUpNames());
}

}  // namespace game
