#include "game/effects/padlock_shake.hpp"

#include "engine/runtime/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/controls.hpp"
#include "game/scene_access.hpp"

namespace game {

void PadlockShake::describe(eng::TypeBuilder<PadlockShake>& t) {
    t.field<&PadlockShake::amplitude>("amplitude");
    t.field<&PadlockShake::duration>("duration");
    t.field<&PadlockShake::sound>("sound");
    t.method<&PadlockShake::Play>("Play");
}

void PadlockShake::Play() {
    requirePart<eng::Button>(object(), "Button");
    elapsed_ = 0;
    if (sound) sound->play();
}

void PadlockShake::onFrame() {
    if (elapsed_ < 0) return;
    eng::Button& button = requirePart<eng::Button>(object(), "Button");
    elapsed_ += world().clock.deltaTime();
    if (elapsed_ >= duration || duration <= 0) {
        elapsed_ = -1;
        button.lockedShift = {0, 0};
        return;
    }
    // Pushed aside, the punch curve swings it about the resting place and settles there.
    const float towardRest = eng::ease(eng::EaseCurve::Punch, elapsed_ / duration);
    button.lockedShift = {amplitude * (towardRest - 1), 0};
}

}  // namespace game
