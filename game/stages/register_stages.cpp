/*
 * Fills the engine's registry with the stage behaviours and, beside each one that depends on
 * objects by name or tag, records those strings for the scene check. The strings repeat the ones
 * the behaviours use in their own code, so renaming a scene object means changing both places.
 */
#include "game/stages/register_stages.hpp"

#include "engine/content/scene_check.hpp"
#include "engine/scene/registry.hpp"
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

namespace {

// The objects, by name and by tag, that a behaviour looks up in its scene; the
// scene check refuses a scene that carries the behaviour without them.
void looksUp(const char* behaviour, std::vector<std::string> names,
             std::vector<std::string> tags = {}) {
    // Both lists arrive by value and are moved on, so a caller can hand over a list it built
    // itself, as CollisionScript's entry does.
    eng::require({.behaviour = behaviour, .names = std::move(names), .tags = std::move(tags)});
}

}  // namespace

void registerStageBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<Scene1>("Scene1");
    looksUp("Scene1", {"ArrowPoint", "ArrowPoint (1)", "ArrowPoint (2)"});
    r.add<PuliTriggerScript>("PuliTriggerScript");
    looksUp("PuliTriggerScript", {"ArrowPoint", "ArrowPoint (1)"}, {"frame"});
    r.add<CimentClearScript>("CimentClearScript");
    looksUp("CimentClearScript", {"ArrowPoint (2)"}, {"tool"});
    r.add<Scene2>("Scene2");
    looksUp("Scene2", {"ArrowPoint", "ArrowPoint (1)", "ArrowPoint (2)", "ArrowPoint (3)",
                       "sandpart", "KandiTool"});
    r.add<SandTriggerScript>("SandTriggerScript");
    // The script compares the entering object's name with "sandpart"; under another name the sand
    // would pass through the trigger unnoticed.
    looksUp("SandTriggerScript", {"sandpart", "ArrowPoint (1)", "ArrowPoint (2)"});
    r.add<EnableToolAnimation>("EnableToolAnimation");
    looksUp("EnableToolAnimation",
            {"first", "second", "third", "ArrowPoint (3)", "ArrowPoint (4)"});
    r.add<SetUpbrickScript>("SetUpbrickScript");
    looksUp("SetUpbrickScript", {"brick1", "brick2", "brick3", "ArrowPoint (3)", "ArrowPoint (4)"});
    // Scene3 and Scene4 reach their objects through registered fields alone, so they need no
    // looksUp entry.
    r.add<Scene3>("Scene3");
    r.add<Scene4>("Scene4");
    r.add<CollisionScript>("CollisionScript");
    std::vector<std::string> puffs;
    // Counts from 1 and includes 20: crackParticle1 to crackParticle20, with no crackParticle0.
    for (int i = 1; i <= 20; ++i) puffs.push_back("crackParticle" + std::to_string(i));
    looksUp("CollisionScript", std::move(puffs));
}

}  // namespace game
