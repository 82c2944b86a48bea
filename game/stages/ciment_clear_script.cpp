#include "game/stages/ciment_clear_script.hpp"

#include "engine/runtime/world.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/stages/fade_in.hpp"

namespace game {

void CimentClearScript::describe(eng::TypeBuilder<CimentClearScript>& t) {
    t.field<&CimentClearScript::cimentlayer>("cimentlayer");
    t.field<&CimentClearScript::nextBtn>("nextBtn");
    t.field<&CimentClearScript::GarmalaAnim>("GarmalaAnim");
}

void CimentClearScript::onTriggerStay(eng::Collider& other) {
    eng::SceneObject& tool = other.object();
    if (tool.tag != toolTag) return;
    if (stepFadeIn(*cimentlayer)) return;
    destroyArrow(world(), toolArrow);
    GarmalaAnim->setActive(false);
    // Put away while still held: an inactive object gets no release, so it does not jump back.
    tool.setActive(false);
    nextBtn->setActive(true);
}

}  // namespace game
