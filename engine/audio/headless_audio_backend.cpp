#include <SDL.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/ogg_vorbis_length.hpp"

namespace eng {

namespace {

// Length in seconds of a WAV file, read without any audio device.
bool readWavLength(const std::filesystem::path& file, double& seconds, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 hands rw over to SDL, which closes it on failure too, so neither path closes it here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &bytes)) {
        error = SDL_GetError();
        return false;
    }
    SDL_FreeWAV(data);
    double frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    // For example, 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame, so 44100 frames
    // or 1 second.
    seconds = frameBytes > 0 && spec.freq > 0 ? bytes / frameBytes / spec.freq : 0;
    return true;
}

// Length in seconds of an Ogg Vorbis or a WAV clip, told apart by their first bytes.
bool readClipLength(const std::filesystem::path& file, double& seconds, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (looksLikeOgg(bytes)) return readOggVorbisLength(bytes, seconds, error);
    // A file that cannot be opened gives no bytes and ends up here, so SDL supplies the error
    // text.
    return readWavLength(file, seconds, error);
}

class HeadlessAudioBackend final : public AudioBackend {
  public:
    bool load(const std::filesystem::path& file, std::string& error) override {
        if (lengths_.count(file)) return true;
        double seconds = 0;
        if (!readClipLength(file, seconds, error)) return false;
        lengths_[file] = seconds;
        return true;
    }

    void unload(const std::filesystem::path& file) override { lengths_.erase(file); }

    VoiceId play(const std::filesystem::path& file, float, bool loop) override {
        auto it = lengths_.find(file);
        if (it == lengths_.end()) return 0;
        VoiceId id = nextId_++;
        voices_[id] = Voice{it->second, 0, loop};
        return id;
    }

    void stop(VoiceId voice) override { voices_.erase(voice); }
    bool isPlaying(VoiceId voice) const override { return voices_.count(voice) > 0; }
    void setVolume(VoiceId, float) override {}
    void setPaused(bool paused) override { paused_ = paused; }

    void advance(float seconds) override {
        if (paused_) return;
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            v.elapsed += seconds;
            // A looping voice stays until stop; a clip of length 0 ends at the first advance that
            // is not paused.
            if (!v.loop && v.elapsed >= v.length)
                it = voices_.erase(it);
            else
                ++it;
        }
    }

    bool hasDevice() const override { return false; }

  private:
    struct Voice {
        double length, elapsed;
        bool loop;
    };
    std::map<std::filesystem::path, double> lengths_;
    std::map<VoiceId, Voice> voices_;
    // Starts at 1 because play returns 0 for a clip that was not loaded.
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeHeadlessAudioBackend() {
    return std::make_unique<HeadlessAudioBackend>();
}

}  // namespace eng
