// The SDL_mixer output. Each voice is a mixer channel; whether it still plays
// is polled with Mix_Playing each frame, so no channel-finished callback is
// registered (it would run under the mixer lock, where Mix_* must not be called).
// A stopped voice fades out over a few milliseconds instead of stopping on a
// click: an effect on its channel ramps every sample down (SDL_mixer's own fade
// steps once per buffer, which still clicks), and the channel is halted from
// the main thread once the ramp is done. The whole mix is turned down by a
// master gain that leaves headroom for voices that add up.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/log.hpp"

namespace eng {

namespace {

constexpr int initialChannels = 16;
constexpr int channelStep = 16;
constexpr int maxChannels = 256;
// A stop (also a scene change dropping its sounds) fades out over this long;
// the channel is halted this much later, when the ramp has surely been heard.
constexpr int stopFadeMs = 50;
constexpr Uint64 haltAfterMs = stopFadeMs + 100;
// The master gain, -3 dB: the game's loudest moments (music, an engine, a pour
// and a click together) then peak about 3 dB below full scale.
constexpr float masterGain = 0.708f;

int mixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
}

// The ramp of one fading channel, read and written only by the mixer's thread
// once the effect is registered.
struct FadeOut {
    int framesLeft = 0;
    int frames = 1;
    int channels = 2;
};

// Scales a channel's samples (signed 16-bit, interleaved) down a linear ramp to silence.
void SDLCALL fadeOutEffect(int, void* stream, int len, void* udata) {
    auto& fade = *static_cast<FadeOut*>(udata);
    auto* samples = static_cast<Sint16*>(stream);
    int count = len / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; i += fade.channels) {
        float gain = static_cast<float>(fade.framesLeft) / static_cast<float>(fade.frames);
        for (int c = 0; c < fade.channels && i + c < count; ++c)
            samples[i + c] = static_cast<Sint16>(samples[i + c] * gain);
        if (fade.framesLeft > 0) --fade.framesLeft;
    }
}

class MixerAudioBackend final : public AudioBackend {
  public:
    MixerAudioBackend() : channelVoice_(Mix_AllocateChannels(initialChannels), 0) {
        Mix_MasterVolume(static_cast<int>(masterGain * MIX_MAX_VOLUME));
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate_, &format, &outputChannels_) == 0 || format != AUDIO_S16SYS)
            rate_ = 0;  // not a format the fade knows: stops cut at once
        fades_.resize(channelVoice_.size());
        haltAt_.resize(channelVoice_.size(), 0);
    }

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

    void unload(const std::filesystem::path& file) override {
        auto it = chunks_.find(file);
        if (it == chunks_.end()) return;
        // No channel may go on reading the chunk once it is freed.
        for (int c = 0; c < static_cast<int>(channelVoice_.size()); ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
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
        fadeOut(channel);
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

    // Halts the channels whose fade is over.
    void advance(float) override {
        Uint64 now = SDL_GetTicks64();
        for (std::size_t c = 0; c < fades_.size(); ++c) {
            if (!fades_[c] || now < haltAt_[c]) continue;
            // Halting drops the effects of a channel that plays, not of one whose clip
            // ended meanwhile: the ramp is taken off by hand before it is freed.
            Mix_UnregisterEffect(static_cast<int>(c), fadeOutEffect);
            Mix_HaltChannel(static_cast<int>(c));
            fades_[c].reset();
        }
    }
    bool hasDevice() const override { return true; }

  private:
    // The channel that still belongs to the voice, or -1.
    int channelOf(VoiceId voice) const {
        auto it = voiceChannel_.find(voice);
        if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
        return it->second;
    }

    // Ramps the channel down to silence; it is halted by advance(). A channel
    // that is silent (its clip ended), already fading, paused, or in a format the
    // ramp does not know is halted at once.
    void fadeOut(int channel) {
        if (fades_[channel]) return;
        if (paused_ || rate_ <= 0 || !Mix_Playing(channel)) {
            Mix_HaltChannel(channel);
            return;
        }
        auto fade = std::make_unique<FadeOut>();
        fade->frames = fade->framesLeft = std::max(1, rate_ * stopFadeMs / 1000);
        fade->channels = std::max(1, outputChannels_);
        if (Mix_RegisterEffect(channel, fadeOutEffect, nullptr, fade.get()) == 0) {
            Mix_HaltChannel(channel);
            return;
        }
        fades_[channel] = std::move(fade);
        haltAt_[channel] = SDL_GetTicks64() + haltAfterMs;
    }

    // A channel with nothing playing and not fading; more channels are allocated when all are
    // busy.
    int freeChannel() {
        int count = static_cast<int>(channelVoice_.size());
        for (int c = 0; c < count; ++c)
            if (!Mix_Playing(c) && !fades_[c]) return c;
        if (count >= maxChannels) return -1;
        channelVoice_.resize(Mix_AllocateChannels(count + channelStep), 0);
        fades_.resize(channelVoice_.size());
        haltAt_.resize(channelVoice_.size(), 0);
        return count < static_cast<int>(channelVoice_.size()) ? count : -1;
    }

    std::map<std::filesystem::path, Mix_Chunk*> chunks_;
    std::vector<VoiceId> channelVoice_;  // by channel: the voice it plays, 0 for none
    std::map<VoiceId, int> voiceChannel_;
    std::vector<std::unique_ptr<FadeOut>> fades_;  // by channel: its ramp while it fades out
    std::vector<Uint64> haltAt_;  // by channel: when its fade is over, in SDL ticks (ms)
    int rate_ = 0, outputChannels_ = 2;
    VoiceId nextId_ = 1;
    bool paused_ = false;
};

}  // namespace

void chooseAudioDrivers() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ignored;
    if (!SDL_GetHint(SDL_HINT_AUDIODRIVER) && !std::filesystem::exists("/dev/snd", ignored))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
#endif
}

std::unique_ptr<AudioBackend> openMixerAudioBackend() {
    chooseAudioDrivers();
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
