#include "game/stages/puli_trigger_script.hpp"

#include "engine/render/particle_emitter.hpp"
#include "engine/runtime/world.hpp"
#include "game/input/drag.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float carDelay = 2;  // seconds from fixing the frame to the truck setting off
}  // namespace

void PuliTriggerScript::describe(eng::TypeBuilder<PuliTriggerScript>& t) {
    t.field<&PuliTriggerScript::puli>("puli");
    t.field<&PuliTriggerScript::car>("car");
    t.field<&PuliTriggerScript::scene1>("scene1");
    t.field<&PuliTriggerScript::dropaudio>("dropaudio");
    t.method<&PuliTriggerScript::DisableMovement>("DisableMovement");
}

void PuliTriggerScript::onTriggerEnter(eng::Collider& other) {
    eng::SceneObject& frame = other.object();
    if (frame.tag != frameTag) return;
    destroyArrow(world(), frameArrow);
    dropaudio->setActive(true);
    requirePart<eng::Collider3D>(object(), "Collider").setEnabled(false);
    // Without its Drag the frame no longer follows the finger, nor jumps back on release.
    destroyPartIfAny<Drag>(frame);
    frame.setParent(&object());
    destroyPartIfAny<eng::PhysicsBody>(frame);
    requirePart<eng::ParticleEmitter>(frame.child(0), "ParticleEmitter").play();
    frame.localPosition = {0.009999961f, 0.74f, 0};
    frame.localRotation = eng::Quat(1, 0, 0, 0);
    world().tweens.start({.target = *puli, .y = 4.33f, .ease = eng::EaseCurve::Linear});
    startRoutine(waitForCar());
}

eng::TimedRoutine PuliTriggerScript::waitForCar() {
    co_await eng::WaitSeconds{carDelay};
    // The tween finds its follow-up by name, so the onComplete text has to match the method name
    // given in describe.
    world().tweens.start({.target = *car,
                          .x = -0.14f,
                          .duration = 3,
                          .ease = eng::EaseCurve::Linear,
                          .onComplete = "DisableMovement",
                          .onCompleteTarget = object()});
}

void PuliTriggerScript::DisableMovement() {
    showArrow(world(), cementArrow);
    scene1->Ismove = false;
}

}  // namespace game
