#pragma once
// PadlockShake: how a locked control answers a tap. Play(), bound to the
// control's locked click, shakes the padlock drawn over its object's Button
// sideways (the button's lockedShift, on a punch curve) and plays `sound`.
// A shake asked for while one runs starts again.
#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class PadlockShake : public eng::Behaviour {
  public:
    float amplitude = 0.15f;           // world units of the first swing, before the object's scale
    float duration = 0.5f;             // seconds of game time until it is still
    eng::Ref<eng::AudioSource> sound;  // a soft sound; may be left empty

    void onFrame() override;
    void Play();

    static void describe(eng::TypeBuilder<PadlockShake>& t);

  private:
    float elapsed_ = -1;  // seconds into the shake; below 0 while still
};

}  // namespace game
