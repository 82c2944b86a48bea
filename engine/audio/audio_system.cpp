#include "engine/audio/audio_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {
// Less than this in a frame is standing still (world units; a quaternion's parts).
constexpr float stillDistance = 1e-4f;

std::unique_ptr<AudioBackend> openOutput(AudioSystem::Output output) {
    std::unique_ptr<AudioBackend> backend;
    if (output == AudioSystem::Output::Device) backend = openMixerAudioBackend();
    return backend ? std::move(backend) : makeHeadlessAudioBackend();
}
}  // namespace

AudioSystem::~AudioSystem() {
    // Needs no null test: voices are added only by start, which update reaches only with a
    // backend.
    for (const Voice& v : voices_) backend_->stop(v.id);
}

void AudioSystem::open(Output output) { open(openOutput(output)); }

void AudioSystem::open(std::unique_ptr<AudioBackend> backend) {
    if (backend_)
        for (const Voice& v : voices_) backend_->stop(v.id);
    voices_.clear();
    backend_ = std::move(backend);
    // A new backend has not been told of any pause; if the pause is on, the next update sees a
    // difference and passes it on.
    paused_ = false;
}

void AudioSystem::update(const SceneTree& tree, bool paused, float unscaledSeconds) {
    if (!backend_) return;
    if (paused != paused_) {
        paused_ = paused;
        backend_->setPaused(paused_);
    }
    backend_->advance(unscaledSeconds);
    endVoices();
    tree.forEachObject([&](SceneObject& object) {
        for (AudioSource* source : object.getAll<AudioSource>()) serve(*source);
    });
}

// Ends the voices that finished or whose source is gone, going or no longer live; follows volume
// changes.
void AudioSystem::endVoices() {
    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* source = v.source.get();
        bool keep = source && source->activeAndEnabled() && !source->isDestroyed() &&
                    backend_->isPlaying(v.id);
        if (!keep) {
            backend_->stop(v.id);
            // The ended voice may be a one-shot, and then the main clip's voice_ must stay.
            if (source && source->voice_ == v.id) source->voice_ = 0;
        } else if (v.volume != source->volume) {
            v.volume = source->volume;
            backend_->setVolume(v.id, v.volume);
        }
        return !keep;
    });
}

// Carries out what the source asked for since the last frame, in the order asked.
void AudioSystem::serve(AudioSource& source) {
    // A source destroyed this frame stays silent: one frame of it would be heard.
    if (source.isDestroyed()) return;
    if (source.playWhileMoving) followMotion(source);
    // Stop is served before restart, so stop() followed by play() in one frame ends the old sound
    // and its one-shots and then starts anew.
    if (source.stopRequested_) {
        source.stopRequested_ = false;
        stopVoicesOf(source);
    }
    if (source.restartRequested_) {
        source.restartRequested_ = false;
        // Replaces the main clip's voice alone; one-shots already sounding play on.
        if (source.voice_) stopVoice(source.voice_);
        source.voice_ = start(source, source.clip, source.loop || source.playWhileMoving);
    }
    for (const std::string& clip : source.oneShots_) start(source, clip, false);
    source.oneShots_.clear();
    // start returns 0 when the clip cannot play, so a failed play() reads as not playing from here
    // on.
    source.playing_ = source.voice_ != 0;
}

void AudioSystem::replaceClip(const std::string& clip) {
    failedClips_.erase(clip);
    std::string why;
    std::optional<std::filesystem::path> file = assets::resolve(clip, why);
    if (!backend_ || !file) return;
    for (const Voice& v : voices_)
        if (AudioSource* source = v.source.get(); source && source->voice_ == v.id &&
                                                  source->clip == clip &&
                                                  (source->loop || source->playWhileMoving))
            source->restartRequested_ = true;
    backend_->unload(*file);
}

void AudioSystem::followMotion(AudioSource& source) {
    const SceneObject& o = source.object();
    Vec3 position = o.position();
    Quat rotation = o.rotation();
    // Two rotations are the same when their quaternions are parallel (q and -q alike).
    bool turned = std::abs(glm::dot(rotation, source.lastRotation_)) < 1 - stillDistance;
    // The first look has no earlier place to compare with and counts as standing still.
    bool moving = source.placeSeen_ &&
                  (glm::distance(position, source.lastPosition_) > stillDistance || turned);
    source.placeSeen_ = true;
    source.lastPosition_ = position;
    source.lastRotation_ = rotation;
    // A voice already playing is left alone, so steady motion does not restart the clip each
    // frame. The flags set here are served in the same call of serve.
    if (moving && !source.voice_ && !source.restartRequested_)
        source.restartRequested_ = true;
    else if (!moving && source.voice_)
        source.stopRequested_ = true;
}

void AudioSystem::stopVoicesOf(AudioSource& source) {
    // Matches by source, so its one-shots end together with its main clip.
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source) return false;
        backend_->stop(v.id);
        return true;
    });
    source.voice_ = 0;
}

void AudioSystem::stopVoice(VoiceId id) {
    backend_->stop(id);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

VoiceId AudioSystem::start(AudioSource& source, const std::string& clip, bool loop) {
    if (failedClips_.count(clip)) return 0;
    std::string why;
    std::optional<std::filesystem::path> file = assets::resolve(clip, why);
    if (!file || !backend_->load(*file, why)) {
        failedClips_.insert(clip);
        log::warning("audio: cannot play \"" + clip + "\" (AudioSource on \"" +
                     source.object().name + "\"): " + why);
        return 0;
    }
    VoiceId id = backend_->play(*file, source.volume, loop);
    if (!id) return 0;
    voices_.push_back(Voice{source, id, source.volume});
    // So a person (--verbose) and a play script (expect log) can hear what a tap did.
    log::debug("sound: \"" + clip + "\" on \"" + source.object().name + "\"");
    return id;
}

}  // namespace eng
