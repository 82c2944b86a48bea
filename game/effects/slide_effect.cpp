#include "game/effects/slide_effect.hpp"

#include <stdexcept>

#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float stillSeconds = 0.5f;  // before the turn begins

// The request's axis slot for an axis name; throws for any other name.
std::optional<float> eng::TweenRequest::*axisSlot(const std::string& axis) {
    if (axis == "x") return &eng::TweenRequest::x;
    if (axis == "y") return &eng::TweenRequest::y;
    if (axis == "z") return &eng::TweenRequest::z;
    throw std::invalid_argument("axis \"" + axis + "\" is not \"x\", \"y\" or \"z\"");
}
}  // namespace

SlideEffect::SlideEffect(float angle, float time, float speed, std::string axis)
    : angle(angle), time(time), speed(speed), axis(std::move(axis)) {}

void SlideEffect::describe(eng::TypeBuilder<SlideEffect>& t) {
    t.field<&SlideEffect::angle>("angle");
    t.field<&SlideEffect::time>("time");
    t.field<&SlideEffect::speed>("speed");
    t.field<&SlideEffect::axis>("axis");
    t.method<&SlideEffect::onRotateDone>("rotateDone");
}

void SlideEffect::rotateDone() { isSlideEffectDone = true; }

eng::TimedRoutine SlideEffect::slideEffect(float angle, float time, float speed, std::string axis) {
    auto slot = axisSlot(axis);
    isSlideEffectDone = false;
    co_await eng::WaitSeconds{stillSeconds};
    eng::TweenRequest turn{
        .kind = eng::TweenKind::Rotate,
        .target = object(),
        .duration = time,
        // A speed of 0 would only be refused by the tween service: the duration holds.
        .speed = speed > 0 ? std::optional<float>(speed) : std::nullopt,
        .onComplete = "rotateDone"};
    turn.*slot = angle;
    world().tweens.start(std::move(turn));
    co_await eng::WaitSeconds{time};
    world().destroy(requirePart<SlideEffect>(object(), "SlideEffect"));
}

}  // namespace game
