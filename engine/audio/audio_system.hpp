#pragma once
// The audio system: each frame it starts and stops the voices that the
// scene's audio sources asked for, ends the voices of sources that were
// disabled, deactivated or destroyed, follows their volume, and pauses
// everything while the global audio pause is set. Until an output is opened it
// does nothing: sources keep the state they were asked for.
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

namespace eng {

class AudioSource;
class SceneTree;

class AudioSystem {
  public:
    enum class Output {
        Device,    // SDL_mixer; falls back to Headless (with a log line) when no device opens
        Headless,  // no device: sources keep their state, clips play for their length
    };
    AudioSystem() = default;
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens an output (the voices of the one before end).
    void open(Output output);
    void open(std::unique_ptr<AudioBackend> backend);
    bool isOpen() const { return backend_ != nullptr; }

    // True when sound reaches a device.
    bool hasDevice() const { return backend_ && backend_->hasDevice(); }

    // Serves the tree's audio sources; paused is the global audio pause, and
    // voices move on by the unscaled frame time.
    void update(const SceneTree& tree, bool paused, float unscaledSeconds);

    // The clip's file changed on disk: it is read again, its voices end, and
    // a source that loops it starts again with the new sound.
    void replaceClip(const std::string& clip);

  private:
    struct Voice {
        Ref<AudioSource> source;
        VoiceId id;
        float volume;
    };
    void endVoices();
    void serve(AudioSource& source);
    // Asks a playWhileMoving source to play or stop as its object moves or stands.
    static void followMotion(AudioSource& source);
    void stopVoicesOf(AudioSource& source);
    void stopVoice(VoiceId id);
    VoiceId start(AudioSource& source, const std::string& clip, bool loop);

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::set<std::string> failedClips_;  // reported once, then skipped
    bool paused_ = false;
};

}  // namespace eng
