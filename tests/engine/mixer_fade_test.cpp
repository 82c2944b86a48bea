// The SDL_mixer output through SDL's disk audio driver, which writes the mix to
// a file: a stopped voice ramps down to silence instead of stopping on a click,
// and the master gain keeps a full-scale clip below full scale.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace {

constexpr int rate = 44100;  // the output's frames per second, two channels of 16 bits

// Sets an environment variable for the scope, and puts back what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The loudest sample of each millisecond of a recording, as a fraction of full scale.
std::vector<float> peaksPerMillisecond(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    const std::size_t block = rate / 1000 * 2;
    std::vector<float> peaks;
    for (std::size_t i = 0; i + block <= samples.size(); i += block) {
        int peak = 0;
        for (std::size_t j = i; j < i + block; ++j)
            peak = std::max(peak, std::abs(int(samples[j])));
        peaks.push_back(peak / 32768.f);
    }
    return peaks;
}

TEST(MixerFade, AStoppedVoiceRampsDownToSilenceUnderTheMasterGain) {
    const std::filesystem::path recording =
        std::filesystem::temp_directory_path() / ("lm-mix-" + std::to_string(getpid()) + ".raw");
    const std::filesystem::path tone =
        std::filesystem::path(__FILE__).parent_path() / "fixtures/tone-half-second.ogg";
    float clipPeak = 0;
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv file("SDL_DISKAUDIOFILE", recording.string());
        auto out = eng::openMixerAudioBackend();
        ASSERT_NE(out, nullptr) << "the disk audio driver did not open";
        std::string error;
        ASSERT_TRUE(out->load(tone, error)) << error;
        // The clip's own loudest sample, as the output plays it (converted to its format).
        Mix_Chunk* chunk = Mix_LoadWAV(tone.string().c_str());
        ASSERT_NE(chunk, nullptr);
        const auto* clipSamples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i)
            clipPeak = std::max(clipPeak, std::abs(int(clipSamples[i])) / 32768.f);
        Mix_FreeChunk(chunk);
        eng::VoiceId voice = out->play(tone, 1, true);
        ASSERT_NE(voice, 0);
        SDL_Delay(400);
        out->stop(voice);
        EXPECT_FALSE(out->isPlaying(voice)) << "a stopped voice reads as stopped at once";
        for (int i = 0; i < 40; ++i) SDL_Delay(10), out->advance(0.01f);
    }  // closing the output writes the rest of the mix
    std::vector<float> peaks = peaksPerMillisecond(recording);
    std::filesystem::remove(recording);

    auto last = std::find_if(peaks.rbegin(), peaks.rend(), [](float p) { return p > 0.002f; });
    ASSERT_NE(last, peaks.rend()) << "nothing was heard";
    const std::size_t end = peaks.rend() - last;  // the first silent millisecond
    ASSERT_GT(end, 200u);
    const float steady = *std::max_element(peaks.begin() + end - 200, peaks.begin() + end - 100);
    EXPECT_NEAR(steady / clipPeak, 0.708f, 0.05f) << "a master gain of -3 dB";
    // The last milliseconds before silence are the quiet end of a ramp, not the tone cut off.
    EXPECT_LT(*std::max_element(peaks.begin() + end - 3, peaks.begin() + end), steady * 0.15f);
    // The ramp takes about the fade's 50 ms: half the level is still there 20 ms before the end.
    EXPECT_GT(*std::max_element(peaks.begin() + end - 25, peaks.begin() + end - 15), steady * 0.2f);
}

}  // namespace
