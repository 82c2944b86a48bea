#include "engine/audio/audio_source.hpp"

namespace eng {

void AudioSource::play() {
    if (!activeAndEnabled() || clip.empty()) return;
    playing_ = true;
    restartRequested_ = true;
}

void AudioSource::stop() {
    playing_ = false;
    // Cancels an earlier play() of this frame; a play() after this sets it again and is served
    // after the stop.
    restartRequested_ = false;
    stopRequested_ = true;
    oneShots_.clear();
}

void AudioSource::playOneShot(const std::string& oneShot) {
    if (activeAndEnabled() && !oneShot.empty()) oneShots_.push_back(oneShot);
}

bool AudioSource::isPlaying() const { return playing_; }

void AudioSource::onLiveChanged(bool now) {
    if (!now)
        stop();
    else if (playAtStart)
        play();
}

}  // namespace eng
