#pragma once
// The audio system: each frame (after the tweens) it starts and stops the
// voices that the scene's audio sources asked for, ends the voices of sources
// that were disabled, deactivated or destroyed, follows their volume, and
// pauses everything while World::audioPaused is set.
//
// Clips are asset paths inside the content folder; a clip that cannot be
// played (outside the folder, missing, unreadable) logs one line the first
// time and stays silent.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class AudioSource;

class AudioSystem : public FrameSystem {
public:
    enum class Output {
        Device,    // SDL_mixer; falls back to Headless (with a log line) when no device opens
        Headless,  // no device: sources keep their state, clips play for their length
    };
    explicit AudioSystem(Output output = Output::Headless);
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;

    // The folder that clip paths are relative to ("content" by default).
    void setContentRoot(std::filesystem::path root);
    // True when sound reaches a device.
    bool hasDevice() const { return backend_->hasDevice(); }

    void update(World& world) override;

private:
    struct Voice {
        Ref<AudioSource> source;
        VoiceId id;
        float volume;
    };
    void endVoices();
    void serve(AudioSource& source);
    void stopVoicesOf(AudioSource& source);
    void stopVoice(VoiceId id);
    VoiceId start(AudioSource& source, const std::string& clip, bool loop);

    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path contentRoot_ = "content";
    std::vector<Voice> voices_;
    std::set<std::string> failedClips_;  // reported once, then skipped
    bool paused_ = false;
};

}  // namespace eng
