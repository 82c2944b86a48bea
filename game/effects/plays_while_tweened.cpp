#include "game/effects/plays_while_tweened.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

void PlaysWhileTweened::describe(eng::TypeBuilder<PlaysWhileTweened>& t) {
    t.field<&PlaysWhileTweened::mover>("mover");
}

void PlaysWhileTweened::onFrame() {
    bool tweened = mover && world().tweens.isTweening(*mover);
    if (tweened == playing_) return;
    playing_ = tweened;
    eng::AudioSource& sound = requirePart<eng::AudioSource>(object(), "AudioSource");
    if (tweened)
        sound.play();
    else
        sound.stop();
}

}  // namespace game
