#pragma once
// An audio source: a clip (WAV or OGG under the content folder) it plays,
// stops and loops; one-shots on top. Requests take effect when the audio
// system runs, at the end of the frame; the state reads at once and is kept
// also when no device is open. A disabled source, or one on an inactive
// object, is silent.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class AudioSource : public Part {
  public:
    std::string clip;  // asset path inside the content folder
    float volume = 1;  // 0..1, also for one-shots
    bool loop = false;
    bool playAtStart = false;  // plays each time it becomes enabled on an active object
    // Plays the clip, looping, while its object moves or turns (an engine, a
    // drum's rumble) and stops when the object stands still.
    bool playWhileMoving = false;

    // Plays the clip from its start (again, when it plays already).
    void play();
    // Stops the clip and this source's one-shots.
    void stop();
    // Plays another clip once on top, at this source's volume.
    void playOneShot(const std::string& clip);
    // True from play() until the clip ends (never, when looping) or stop().
    bool isPlaying() const;

    std::string_view kindName() const override { return "AudioSource"; }
    static void describe(TypeBuilder<AudioSource>& t);

  protected:
    void onLiveChanged(bool live) override;

  private:
    friend class AudioSystem;
    bool playing_ = false;
    bool restartRequested_ = false;
    bool stopRequested_ = false;
    std::vector<std::string> oneShots_;  // requested, not yet started
    VoiceId voice_ = 0;                  // the clip's voice, while it plays
    // Where the object stood when the audio system last looked (playWhileMoving).
    bool placeSeen_ = false;
    Vec3 lastPosition_{0, 0, 0};
    Quat lastRotation_{1, 0, 0, 0};
};

}  // namespace eng
