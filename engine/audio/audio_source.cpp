#include "engine/audio/audio_source.hpp"

#include "engine/scene/world.hpp"

namespace eng {

bool AudioSource::live() const {
    // While a scene is being built its parts get no hooks; it goes live when the build ends.
    return enabled() && !world().building() && object().activeInHierarchy();
}

void AudioSource::play() {
    if (!live() || clip.empty()) return;
    playing_ = true;
    restartRequested_ = true;
}

void AudioSource::stop() {
    playing_ = false;
    restartRequested_ = false;
    stopRequested_ = true;
    oneShots_.clear();
}

void AudioSource::playOneShot(const std::string& oneShot) {
    if (live() && !oneShot.empty()) oneShots_.push_back(oneShot);
}

bool AudioSource::isPlaying() const { return playing_; }

void AudioSource::onEnabledChanged() {
    bool now = live();
    if (now == live_) return;
    live_ = now;
    if (!now) stop();
    else if (playOnAwake) play();
}

}  // namespace eng
