#include "game/stages/scene2.hpp"

#include "engine/runtime/world.hpp"
#include "game/input/drag.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"
#include "game/stages/next_stage.hpp"
#include "game/stages/stage_moves.hpp"

namespace game {

namespace {
constexpr float waterSeconds = 5;          // from the motor-water control to the sand
constexpr float usedControlShrink = 0.5f;  // seconds the used rotate control takes to go
constexpr float drumTilt = 35;             // degrees about local z
}  // namespace

void Scene2::describe(eng::TypeBuilder<Scene2>& t) {
    t.field<&Scene2::particalwater>("particalwater");
    t.field<&Scene2::motorWaterBtn>("motorWaterBtn");
    t.field<&Scene2::sandcollider>("sandcollider");
    t.field<&Scene2::rotatemachine>("rotatemachine");
    t.field<&Scene2::rotateBtnMachine>("rotateBtnMachine");
    t.field<&Scene2::sandPartical>("sandPartical");
    t.field<&Scene2::sandinTub>("sandinTub");
    t.field<&Scene2::sandTub>("sandTub");
    t.field<&Scene2::kandiTool>("kandiTool");
    t.method<&Scene2::OnMotorWaterOnBtn>("OnMotorWaterOnBtn");
    t.method<&Scene2::RotatemachineBtn>("RotatemachineBtn");
    t.method<&Scene2::NextbtnScene>("NextbtnScene");
    // The names from here to EnableKandiTool also appear as strings in invoke and onComplete, so
    // renaming a step means changing both.
    t.method<&Scene2::EnableSand>("EnableSand");
    t.method<&Scene2::EnableSandPartical>("EnableSandPartical");
    t.method<&Scene2::DiableSandPartical>("DiableSandPartical");
    t.method<&Scene2::MoveTub>("MoveTub");
    t.method<&Scene2::EnableKandiTool>("EnableKandiTool");
}

void Scene2::OnMotorWaterOnBtn() {
    destroyArrow(world(), motorArrow);
    particalwater->setActive(true);
    motorWaterBtn->setEnabled(false);
    callLater("EnableSand", waterSeconds);
}

void Scene2::EnableSand() {
    particalwater->setActive(false);
    showArrow(world(), sandArrow);
    requirePart<Drag>(*sandcollider, "Drag").setEnabled(true);
}

void Scene2::RotatemachineBtn() {
    destroyArrow(world(), mixerArrow);
    requirePart<eng::Collider3D>(*rotateBtnMachine, "Collider").setEnabled(false);
    eng::TweenService& tweens = world().tweens;
    tweens.start({.kind = eng::TweenKind::Rotate,
                  .target = *rotateBtnMachine,
                  .z = drumTilt,
                  .space = eng::Space::Local,
                  .duration = 3,
                  .ease = eng::EaseCurve::Linear});
    tweens.start({.kind = eng::TweenKind::Rotate,
                  .target = *rotatemachine,
                  .z = drumTilt,
                  .space = eng::Space::Local,
                  .duration = 3,
                  .ease = eng::EaseCurve::Linear,
                  .onComplete = "EnableSandPartical",
                  .onCompleteTarget = object()});
}

// The particles stay on exactly as long as the sand in the tub rises, because the end of that
// tween switches them off.
void Scene2::EnableSandPartical() {
    sandPartical->setActive(true);
    world().tweens.start({.target = *sandinTub,
                          .y = 0.15f,
                          .space = eng::Space::Local,
                          .duration = 4,
                          .ease = eng::EaseCurve::Linear,
                          .onComplete = "DiableSandPartical",
                          .onCompleteTarget = object()});
}

void Scene2::DiableSandPartical() {
    sandPartical->setActive(false);
    // Its work done, the rotate control shrinks away off the mixer as the drum turns back.
    world().tweens.start({.kind = eng::TweenKind::Scale,
                          .target = *rotateBtnMachine,
                          .x = 0.f,
                          .y = 0.f,
                          .space = eng::Space::Local,
                          .duration = usedControlShrink,
                          .ease = eng::EaseCurve::InQuad});
    world().tweens.start({.kind = eng::TweenKind::Rotate,
                          .target = *rotatemachine,
                          .z = 0.f,
                          .space = eng::Space::Local,
                          .duration = 2,
                          .ease = eng::EaseCurve::Linear,
                          .onComplete = "MoveTub",
                          .onCompleteTarget = object()});
}

void Scene2::MoveTub() {
    rotateBtnMachine->setActive(false);
    world().tweens.start({.target = *sandTub,
                          .x = 2.f,
                          .y = 2.f,
                          .space = eng::Space::Local,
                          .duration = 2,
                          .ease = eng::EaseCurve::Spring,
                          .onComplete = "EnableKandiTool",
                          .onCompleteTarget = object()});
}

void Scene2::EnableKandiTool() {
    slideTrowel(*kandiTool, trowelRest);
    showArrow(world(), trowelArrow);
}

void Scene2::NextbtnScene(int index) {
    // The routine takes no argument and reads levelno, so the index is stored before it starts.
    levelno = index;
    startRoutine(nextload());
}

eng::TimedRoutine Scene2::nextload() { return loadAfterDelay(world(), levelno); }

}  // namespace game
