#include "game/stages/sand_trigger_script.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "game/input/prompt_arrows.hpp"

namespace game {

void SandTriggerScript::describe(eng::TypeBuilder<SandTriggerScript>& t) {
    t.field<&SandTriggerScript::machineRotateBtn>("machineRotateBtn");
    t.method<&SandTriggerScript::DisableSand>("DisableSand");
}

void SandTriggerScript::onTriggerEnter(eng::Collider& other) {
    eng::SceneObject& entering = other.object();
    if (entering.name != sandName) return;
    destroyArrow(world(), sandArrow);
    showArrow(world(), mixerArrow);
    sand = entering;
    // The sand keeps its Drag: the tween sets its position every frame, so a
    // release during the slide does not stop it.
    world().tweens.start({.target = entering,
                          .x = 3.413474f,
                          .y = -0.7239702f,
                          .space = eng::Space::Local,
                          .ease = eng::EaseCurve::Linear,
                          .onComplete = "DisableSand",
                          .onCompleteTarget = object()});
}

void SandTriggerScript::DisableSand() {
    eng::log::debug("HereDisableSand");
    sand->setActive(false);
    machineRotateBtn->setEnabled(true);
}

}  // namespace game
