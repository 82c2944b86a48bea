#include "engine/audio/audio_source.hpp"

namespace eng {
// Placeholder until the audio system lands.
void AudioSource::play() { playing_ = true; }
void AudioSource::stop() { playing_ = false; }
void AudioSource::playOneShot(const std::string&) {}
bool AudioSource::isPlaying() const { return playing_; }
void AudioSource::onEnabledChanged() {}
}  // namespace eng
