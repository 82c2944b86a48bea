#pragma once
// What the audio system asks of a sound output: load a clip, start it as a
// voice, stop it, ask whether it still plays. Two outputs implement it: the
// SDL_mixer device, and a headless one that opens no device and only keeps
// time, so that what plays is the same, and readable, in tests.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

// One playing clip; 0 is no voice.
using VoiceId = int;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Reads a clip once and keeps it; false, with the reason in error, when it cannot.
    virtual bool load(const std::filesystem::path& file, std::string& error) = 0;
    // Lets a loaded clip go, ending its voices at once; the next load reads the file again.
    virtual void unload(const std::filesystem::path& file) {}
    // Starts a loaded clip at volume 0..1; 0 when it cannot start.
    virtual VoiceId play(const std::filesystem::path& file, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    // True while the voice is playing, also while paused.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Pauses or resumes every voice; voices started while paused start paused.
    virtual void setPaused(bool paused) = 0;
    // Real seconds have passed (the headless output counts them; a device plays by itself).
    virtual void advance(float seconds) = 0;
    // True when sound reaches a device.
    virtual bool hasDevice() const = 0;
};

// Output that opens no device: a voice plays for its clip's length (WAV or Ogg Vorbis
// files, read without a device), or until stopped; a looping voice plays until stopped.
std::unique_ptr<AudioBackend> makeHeadlessAudioBackend();

// Opens the audio device through SDL_mixer; nullptr (and a log line) when it cannot.
// Before SDL's audio starts: on a Linux machine with no sound devices
// (/dev/snd), leaves ALSA out of the drivers SDL tries, as it can only fail
// there and writes its failure to stderr in many lines. Sound servers are
// still tried. Does nothing when SDL_AUDIODRIVER is set.
void chooseAudioDrivers();
std::unique_ptr<AudioBackend> openMixerAudioBackend();

}  // namespace eng
