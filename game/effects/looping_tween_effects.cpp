#include "game/effects/looping_tween_effects.hpp"

#include "engine/runtime/world.hpp"

namespace game {

namespace {

using eng::EaseCurve;
using eng::LoopKind;
using eng::TweenKind;

constexpr float arrowBob = 0.2f;    // world units a bobbing arrow travels
constexpr float bobSeconds = 0.5f;  // each way
constexpr float setUpTurn = 5;      // degrees about the object's own z, before a swing or a spin

void turnAboutOwnZ(eng::SceneObject& object, float degrees) { object.rotate({0, 0, degrees}); }

// Moves the object to `to` (world space) and back, endlessly.
void bobTo(eng::SceneObject& object, eng::Vec3 to) {
    object.world().tweens.start({.kind = TweenKind::Move,
                                 .target = object,
                                 .x = to.x,
                                 .y = to.y,
                                 .z = to.z,
                                 .duration = bobSeconds,
                                 .ease = EaseCurve::OutSine,
                                 .loop = LoopKind::PingPong});
}

// Turns the object about z towards `degrees` (world space) at `degreesPerSecond`, linear.
void spinTo(eng::SceneObject& object, float degrees, float degreesPerSecond, LoopKind loop) {
    object.world().tweens.start({.kind = TweenKind::Rotate,
                                 .target = object,
                                 .z = degrees,
                                 .speed = degreesPerSecond,
                                 .ease = EaseCurve::Linear,
                                 .loop = loop});
}

}  // namespace

void ArrowEffect::onStart() {
    world().tweens.start({.kind = TweenKind::Scale,
                          .target = object(),
                          .x = 0.98f,
                          .speed = 0.1f,
                          .ease = EaseCurve::Linear,
                          .loop = LoopKind::PingPong});
}

void DownArrowEffect::onStart() {
    eng::Vec3 p = object().position();
    bobTo(object(), {p.x, p.y - arrowBob, 0});
}

void LeftArrowEffect::onStart() {
    eng::Vec3 p = object().position();
    bobTo(object(), {p.x + arrowBob, p.y, 0});
}

void ButtonEffect::onStart() {
    turnAboutOwnZ(object(), setUpTurn);
    spinTo(object(), -5, 45, LoopKind::PingPong);
}

void ScaleBtnEffect::onStart() {
    world().tweens.start({.kind = TweenKind::Scale,
                          .target = object(),
                          .x = 1.1f,
                          .y = 1.1f,
                          .duration = 0.5f,
                          .ease = EaseCurve::OutElastic,
                          .loop = LoopKind::PingPong});
}

void LoopRotate::onStart() { spinTo(object(), -1080, 45, LoopKind::Loop); }

void Rotation::onStart() {
    turnAboutOwnZ(object(), setUpTurn);
    spinTo(object(), -15000, 20, LoopKind::None);
}

}  // namespace game
