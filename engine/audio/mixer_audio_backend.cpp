// The SDL_mixer output. Each voice is a mixer channel; whether it still plays
// is polled with Mix_Playing each frame, so no channel-finished callback is
// registered (it would run under the mixer lock, where Mix_* must not be called).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {

constexpr int initialChannels = 16;
constexpr int channelStep = 16;
constexpr int maxChannels = 256;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
}

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() : channelVoice_(Mix_AllocateChannels(initialChannels), 0) {}

    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool load(const std::filesystem::path& file, std::string& error) override {
        if (chunks_.count(file)) return true;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        chunks_[file] = chunk;
        return true;
    }

    VoiceId play(const std::filesystem::path& file, float volume, bool loop) override {
        auto it = chunks_.find(file);
        if (it == chunks_.end()) return 0;
        int channel = freeChannel();
        if (channel < 0) return 0;
        // Started silent and paused first when the output is paused, so not one buffer is heard.
        Mix_Volume(channel, paused_ ? 0 : mixerVolume(volume));
        if (Mix_PlayChannel(channel, it->second, loop ? -1 : 0) < 0) return 0;
        if (paused_) {
            Mix_Pause(channel);
            Mix_Volume(channel, mixerVolume(volume));
        }
        VoiceId id = nextId_++;
        voiceChannel_.erase(channelVoice_[channel]);
        channelVoice_[channel] = id;
        voiceChannel_[id] = channel;
        return id;
    }

    void stop(VoiceId voice) override {
        int channel = channelOf(voice);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
        channelVoice_[channel] = 0;
        voiceChannel_.erase(voice);
    }

    bool isPlaying(VoiceId voice) const override {
        int channel = channelOf(voice);
        return channel >= 0 && Mix_Playing(channel);
    }

    void setVolume(VoiceId voice, float volume) override {
        if (int channel = channelOf(voice); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused)
            Mix_Pause(-1);
        else
            Mix_Resume(-1);
    }

    void advance(float) override {}
    bool hasDevice() const override { return true; }

  private:
    // The channel that still belongs to the voice, or -1.
    int channelOf(VoiceId voice) const {
        auto it = voiceChannel_.find(voice);
        if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
        return it->second;
    }

    // A channel with nothing playing; more channels are allocated when all are busy.
    int freeChannel() {
        int count = static_cast<int>(channelVoice_.size());
        for (int c = 0; c < count; ++c)
            if (!Mix_Playing(c)) return c;
        if (count >= maxChannels) return -1;
        channelVoice_.resize(Mix_AllocateChannels(count + channelStep), 0);
        return count < static_cast<int>(channelVoice_.size()) ? count : -1;
    }

    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::vector<VoiceId> channelVoice_;  // by channel: the voice it plays, 0 for none
    std::map<VoiceId, int> voiceChannel_;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("audio: no audio device, sound is off (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::warning(std::string("audio: cannot open the audio device, sound is off (") +
                     Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace eng
