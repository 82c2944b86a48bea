#include "game/shop/refusal_cue.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/world.hpp"

namespace game {

void RefusalCue::describe(eng::TypeBuilder<RefusalCue>& t) {
    t.field<&RefusalCue::amplitude>("amplitude");
    t.field<&RefusalCue::duration>("duration");
    t.method<&RefusalCue::Play>("Play");
}

void RefusalCue::onCreate() { rest_ = object().localPosition; }

void RefusalCue::Play() {
    eng::World& w = world();
    // Ended before the position is reset, so that an earlier shake cannot go on moving the object
    // against the new one.
    w.tweens.cancel(shake_);
    // Pushed aside, the punch curve swings it about the resting place and settles there.
    object().localPosition = rest_ - eng::Vec3(amplitude, 0, 0);
    shake_ = w.tweens.start({.kind = eng::TweenKind::Move,
                             .target = object(),
                             .x = rest_.x,
                             .space = eng::Space::Local,
                             .duration = duration,
                             .ease = eng::EaseCurve::Punch});
    if (auto* buzz = object().get<eng::AudioSource>()) buzz->play();
}

}  // namespace game
