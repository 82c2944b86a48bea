#include "game/effects/blink_effect.hpp"

#include "engine/core/random.hpp"
#include "engine/render/sprite.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
void paintWhite(eng::SceneObject& object, float alpha) {
    requirePart<eng::Sprite>(object, "Sprite").color = {1, 1, 1, alpha};
}
}  // namespace

void BlinkEffect::describe(eng::TypeBuilder<BlinkEffect>& t) {
    // A value given here has no effect on the blinking, as blinkEffect() draws a new one before
    // the first wait.
    t.field<&BlinkEffect::time>("time");
}

void BlinkEffect::onStart() { startRoutine(blinkEffect()); }

eng::TimedRoutine BlinkEffect::blinkEffect() {
    for (;;) {
        paintWhite(object(), 0);
        time = eng::random::value();
        co_await eng::WaitSeconds{time};
        paintWhite(object(), 1);
        time = eng::random::value();
        co_await eng::WaitSeconds{time};
    }
}

}  // namespace game
