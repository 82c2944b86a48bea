// Audio sources through the audio system: clip state over time (WAV and Ogg
// Vorbis clips), one-shots, silence when disabled or inactive, play at start,
// the global pause, and clip paths kept inside the content folder.
#include "engine/audio/audio_source.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>

#include "engine/animation/animation.hpp"
#include "engine/audio/audio_part_types.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/core/log.hpp"
#include "part_reader_context.hpp"
#include "tests/content_folder.hpp"

namespace {

using eng::AudioSource;
using eng::AudioSystem;

// Sixty frames a second: the half-second clip lasts 30 frames and the 0.2 s one 12.
constexpr float frameSeconds = 1.f / 60;

// A folder of its own for each test and process, so that parallel runs never meet.
std::filesystem::path scratchFolder(const std::string& name) {
    // The process id separates parallel runs and the name separates tests within one process.
    // Nothing is created here; callers make the folder and remove it.
    return std::filesystem::temp_directory_path() /
           ("lm-audio-" + std::to_string(getpid()) + "-" + name);
}

// A silent 16-bit mono WAV of the given length.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 8000) {
    // At the default rate 0.5 s gives 4000 samples, or 8000 bytes of data. A fraction of a sample
    // is dropped.
    auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Numbers are written in the machine's own byte order, which on a little-endian machine is the
    // order WAV uses.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The size of the format fields that follow, up to and including the bits per sample.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: two for each mono sample, so 16000 at a rate of 8000. The next two values
    // are the bytes per sample frame and the bits per sample, and must agree with it.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
}

// Half a second of tone, encoded by oggenc.
std::filesystem::path oggFixture() {
    // Found beside this source file, so the working directory does not matter as long as the
    // compiler was given an absolute path.
    return std::filesystem::path(__FILE__).parent_path() / "fixtures/tone-half-second.ogg";
}

// The headless output, with a record of what it was asked to do.
class RecordingBackend : public eng::AudioBackend {
  public:
    bool load(const std::filesystem::path& f, std::string& e) override {
        return inner_->load(f, e);
    }
    eng::VoiceId play(const std::filesystem::path& f, float volume, bool loop) override {
        eng::VoiceId id = inner_->play(f, volume, loop);
        // An id of zero means that no voice started, so it is neither recorded nor counted. The
        // comma keeps both steps under the one condition.
        if (id) files_[id] = f.filename().string(), ++starts;
        return id;
    }
    void stop(eng::VoiceId v) override { inner_->stop(v); }
    bool isPlaying(eng::VoiceId v) const override { return inner_->isPlaying(v); }
    void setVolume(eng::VoiceId v, float volume) override {
        // Noted on its way to the real output, so a test can see that a change of volume got this
        // far.
        lastVolume = volume, inner_->setVolume(v, volume);
    }
    void setPaused(bool p) override { paused = p, inner_->setPaused(p); }
    void advance(float s) override { inner_->advance(s); }
    bool hasDevice() const override { return false; }

    // File names of the voices playing now, in start order.
    std::vector<std::string> playing() const {
        // Ended voices stay in the map and are filtered out here. The map is sorted by voice id,
        // so the result is in start order as long as ids rise with each start.
        std::vector<std::string> out;
        for (auto& [id, file] : files_)
            if (inner_->isPlaying(id)) out.push_back(file);
        return out;
    }
    // Voices started since the backend was made. It never goes down, so a restart shows here even
    // when the number of voices playing is unchanged.
    int starts = 0;
    bool paused = false;
    // No valid volume is negative, so -1 means that none has been set yet.
    float lastVolume = -1;

  private:
    // Does the actual timing of voices without a device, moved on by advance rather than by a real
    // clock, so the tests do not wait for sounds.
    std::unique_ptr<eng::AudioBackend> inner_ = eng::makeHeadlessAudioBackend();
    std::map<eng::VoiceId, std::string> files_;
};

class AudioSourceTest : public ::testing::Test {
  protected:
    test_support::ContentFolder content;
    void SetUp() override {
        base = scratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        root = base / "content";
        std::filesystem::create_directories(root / "sounds");
        writeWav(root / "sounds/half.wav", 0.5);
        writeWav(root / "sounds/short.wav", 0.2);
        std::filesystem::copy_file(oggFixture(), root / "sounds/half.ogg");
        auto backend = std::make_unique<RecordingBackend>();
        out = backend.get();
        world.audio.open(std::move(backend));
        content.use(root);
        sinkId = eng::log::addSink(
            [this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        eng::log::removeSink(sinkId);
        std::filesystem::remove_all(base);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / frameSeconds + 0.5f); ++i)
            world.frame(frameSeconds);
    }
    AudioSource& source(const std::string& clip, eng::SceneObject* parent = nullptr) {
        AudioSource& s = world.create("Speaker", parent).add<AudioSource>();
        s.clip = clip;
        return s;
    }

    std::filesystem::path base, root;  // root: the content folder inside base
    eng::World world;
    RecordingBackend* out = nullptr;
    std::vector<std::string> lines;
    int sinkId = 0;
};

TEST_F(AudioSourceTest, PlayedClipPlaysForItsLengthThenEnds) {
    // Both files last half a second, so the same checks show that the length is read correctly
    // from either format.
    for (const std::string file : {"half.wav", "half.ogg"}) {
        SCOPED_TRACE(file);
        AudioSource& s = source("sounds/" + file);
        EXPECT_FALSE(s.isPlaying());
        s.play();
        EXPECT_TRUE(s.isPlaying()) << "the state reads at once";
        // 27 of the clip's 30 frames. The 6 frames run below carry it past its end.
        run(0.45f);
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(out->playing(), std::vector<std::string>{file});
        run(0.1f);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(out->playing().empty());
    }
}

TEST_F(AudioSourceTest, EachSoundThatStartsIsADebugLineNamingItsClipAndObject) {
    AudioSource& s = source("sounds/short.wav");
    s.playOneShot("sounds/half.wav");
    s.play();
    world.frame(frameSeconds);
    world.frame(frameSeconds);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound: \"sounds/short.wav\" on \"Speaker\""),
              1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "sound: \"sounds/half.wav\" on \"Speaker\""),
              1);
    source("sounds/none.wav").play();
    world.frame(frameSeconds);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("sound: "); }),
              2)
        << "a clip that cannot play is a warning, not a sound";
}

TEST_F(AudioSourceTest, StopEndsTheClipAtOnce) {
    AudioSource& s = source("sounds/half.wav");
    s.play();
    run(0.1f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // The source reports the stop at once, but the output is looked at after a frame, in which the
    // audio system passes requests on.
    world.frame(frameSeconds);
    EXPECT_TRUE(out->playing().empty());
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
    AudioSource& s = source("sounds/short.wav");
    s.loop = true;
    s.play();
    // Ten times the clip's length, so a loop made by restarting would count many starts.
    run(2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out->starts, 1) << "a loop is one voice, not restarts";
    s.stop();
    run(0.1f);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(out->playing().empty());
}

TEST_F(AudioSourceTest, APlayWhileMovingSourceSoundsOnlyWhileItsObjectMovesOrTurns) {
    AudioSource& engine = source("sounds/short.wav");
    // loop is left unset: the motion alone must keep the 0.2 s clip sounding through the two
    // driving steps, about 0.67 s together.
    engine.playWhileMoving = true;
    eng::SceneObject& truck = engine.object();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool sounding;
    };
    const Step steps[] = {
        {"standing from the start", [] {}, false},
        {"driving", [&] { truck.localPosition.x += 0.05f; }, true},
        {"still driving, past the clip's length", [&] { truck.localPosition.x += 0.05f; }, true},
        {"stopped", [] {}, false},
        {"turning on the spot",
         [&] {
             truck.rotate({0, 0, 2});
         },
         true},
        {"standing again", [] {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (int i = 0; i < 20; ++i) {  // a third of a second, longer than the clip
            // The change comes before the frame, so each frame sees motion since the one before. A
            // step that changes nothing must fall silent, and the very first frame must not count
            // as motion.
            step.change();
            world.frame(frameSeconds);
        }
        EXPECT_EQ(engine.isPlaying(), step.sounding);
        EXPECT_EQ(out->playing().size(), step.sounding ? 1u : 0u);
    }
    // The two driving steps share one voice and turning starts the second; the standing steps
    // start none.
    EXPECT_EQ(out->starts, 2) << "one looping voice per stretch of motion";
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheStart) {
    AudioSource& s = source("sounds/half.wav");
    s.play();
    // 0.4 s before the second play and 0.3 s after it are 0.7 s, more than the clip's length, so
    // it can still be playing only if it began anew. A further 0.3 s takes the second voice past
    // its 0.5 s.
    run(0.4f);
    s.play();
    run(0.3f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out->playing().size(), 1u) << "the old voice ended";
    run(0.3f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndEndWithStop) {
    AudioSource& s = source("sounds/half.wav");
    // Loops so that the main clip outlasts the one-shots and stays as the last voice.
    s.loop = true;
    s.play();
    s.playOneShot("sounds/short.wav");
    s.playOneShot("sounds/short.wav");
    world.frame(frameSeconds);
    // Two requests for the same file give two voices, and they start after the main clip, in the
    // order asked.
    EXPECT_EQ(out->playing(), (std::vector<std::string>{"half.wav", "short.wav", "short.wav"}));
    run(0.3f);
    EXPECT_EQ(out->playing(), std::vector<std::string>{"half.wav"})
        << "one-shots end after their length";
    EXPECT_TRUE(s.isPlaying());

    // The half-second file this time: it cannot have run out two frames later, so its silence must
    // come from stop.
    s.playOneShot("sounds/half.wav");
    world.frame(frameSeconds);
    s.stop();
    world.frame(frameSeconds);
    EXPECT_TRUE(out->playing().empty()) << "stop ends the one-shots too";
}

TEST_F(AudioSourceTest, OneShotDoesNotMakeTheSourcePlaying) {
    AudioSource& s = source("sounds/half.wav");
    s.playOneShot("sounds/short.wav");
    world.frame(frameSeconds);
    // isPlaying speaks for the source's own clip. A one-shot is heard at the output but does not
    // count.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(out->playing(), std::vector<std::string>{"short.wav"});
}

TEST_F(AudioSourceTest, DisabledSourceOrInactiveObjectIsSilent) {
    struct Case {
        const char* name;
        void (*silence)(AudioSource&);
        void (*restore)(AudioSource&);
    };
    const Case cases[] = {
        {"disabled part", [](AudioSource& s) { s.setEnabled(false); },
         [](AudioSource& s) { s.setEnabled(true); }},
        {"inactive object", [](AudioSource& s) { s.object().setActive(false); },
         [](AudioSource& s) { s.object().setActive(true); }},
        {"inactive parent", [](AudioSource& s) { s.object().parent()->setActive(false); },
         [](AudioSource& s) { s.object().parent()->setActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& parent = world.create("Parent");
        AudioSource& s = source("sounds/half.wav", &parent);
        s.loop = true;
        s.play();
        s.playOneShot("sounds/short.wav");
        world.frame(frameSeconds);
        ASSERT_EQ(out->playing().size(), 2u);

        c.silence(s);
        EXPECT_FALSE(s.isPlaying());
        world.frame(frameSeconds);
        EXPECT_TRUE(out->playing().empty()) << "the clip and its one-shots end";

        s.play();
        s.playOneShot("sounds/short.wav");
        world.frame(frameSeconds);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(out->playing().empty()) << "requests while silent are dropped";

        c.restore(s);
        world.frame(frameSeconds);
        EXPECT_FALSE(s.isPlaying()) << "without play at start it stays quiet";
        s.play();
        world.frame(frameSeconds);
        EXPECT_TRUE(s.isPlaying());
        world.destroy(parent);
        world.frame(frameSeconds);
    }
}

// A copy of a sound object that removes itself as it wakes (a second music
// keeper) must not be heard for the frame it still exists.
TEST_F(AudioSourceTest, SourceDestroyedInTheFrameOfItsRequestNeverStarts) {
    eng::SceneObject& o = world.create("Music");
    AudioSource& s = o.add<AudioSource>();
    s.clip = "sounds/half.wav";
    s.loop = true;
    s.play();
    s.playOneShot("sounds/short.wav");
    // Comes before any frame has passed the requests on. Were play to start a voice directly,
    // starts would already be 2 here.
    world.destroy(o);
    world.frame(frameSeconds);
    EXPECT_EQ(out->starts, 0);

    AudioSource& kept = source("sounds/half.wav");
    kept.play();
    world.frame(frameSeconds);
    // Destroys the part alone and leaves its object in place; the voice must end all the same.
    world.destroy(kept);
    world.frame(frameSeconds);
    EXPECT_TRUE(out->playing().empty()) << "a playing source's voice ends with it";
}

TEST_F(AudioSourceTest, PlayAtStartPlaysEachTimeItBecomesActive) {
    eng::SceneObject& o = world.create("Music");
    o.setActive(false);
    AudioSource& s = o.add<AudioSource>();
    s.clip = "sounds/half.wav";
    s.playAtStart = true;
    world.frame(frameSeconds);
    EXPECT_FALSE(s.isPlaying());

    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    run(0.2f);
    o.setActive(false);
    EXPECT_FALSE(s.isPlaying());
    o.setActive(true);
    world.frame(frameSeconds);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out->starts, 2);

    s.setEnabled(false);
    s.setEnabled(true);
    world.frame(frameSeconds);
    EXPECT_EQ(out->starts, 3) << "enabling the part counts as becoming active";
}

TEST_F(AudioSourceTest, PlayAtStartStartsWhenTheSceneBuildEnds) {
    world.beginBuild();
    eng::SceneObject& o = world.create("Music");
    AudioSource& s = o.add<AudioSource>();
    s.clip = "sounds/short.wav";
    s.loop = true;
    s.playAtStart = true;
    EXPECT_FALSE(s.isPlaying()) << "nothing plays while the scene is built";
    world.endBuild(true);
    world.frame(frameSeconds);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(out->starts, 1);
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEveryVoiceAndResumes) {
    AudioSource& s = source("sounds/half.wav");
    s.play();
    // 18 of the 30 frames are used up before the pause.
    run(0.3f);
    world.audioPaused = true;
    // The flag is plain data on the world; the audio system passes it to the output in the next
    // frame.
    world.frame(frameSeconds);
    EXPECT_TRUE(out->paused);
    AudioSource& late = source("sounds/short.wav");
    late.play();
    // Longer than either clip, so a voice whose time went on under the pause would have ended.
    run(2);
    EXPECT_TRUE(s.isPlaying()) << "a paused clip does not run out";
    EXPECT_TRUE(late.isPlaying()) << "a clip started while paused starts paused";

    world.audioPaused = false;
    world.frame(frameSeconds);
    EXPECT_FALSE(out->paused);
    // With the frame before it, 10 more frames make 28 of 30, so the clip still plays; 6 more end
    // it. The late clip needs 12 frames and gets 16, so it has ended too.
    run(0.15f);
    EXPECT_TRUE(s.isPlaying());
    run(0.1f);
    EXPECT_FALSE(s.isPlaying()) << "the rest of the clip plays after the pause";
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent) {
    AudioSource& s = source("sounds/short.wav");
    // A looping clip never ends by itself, so only the destroyed object can explain the silence.
    s.loop = true;
    s.play();
    world.frame(frameSeconds);
    world.destroy(s.object());
    world.frame(frameSeconds);
    world.frame(frameSeconds);
    EXPECT_TRUE(out->playing().empty());
}

TEST_F(AudioSourceTest, VolumeChangesReachThePlayingVoice) {
    AudioSource& s = source("sounds/half.wav");
    s.play();
    world.frame(frameSeconds);
    // A plain field with no setter: the audio system has to pick the new value up during the frame
    // while the voice plays.
    s.volume = 0.25f;
    world.frame(frameSeconds);
    EXPECT_FLOAT_EQ(out->lastVolume, 0.25f);
}

TEST_F(AudioSourceTest, ClipThatCannotPlayLogsOnceAndStaysSilent) {
    // Outside the content folder, whether or not the file exists there.
    writeWav(base / "outside.wav", 0.5);
    // The third path starts in an allowed folder and then climbs out. The last is absolute, and
    // joining an absolute path to the content folder would simply yield that path.
    const std::string clips[] = {"sounds/missing.wav", "../outside.wav", "sounds/../../outside.wav",
                                 (base / "outside.wav").string()};
    for (const std::string& clip : clips) {
        SCOPED_TRACE(clip);
        // Cleared for each clip, so the count of 1 below covers the three requests of this case
        // alone.
        lines.clear();
        AudioSource& s = source(clip);
        s.play();
        world.frame(frameSeconds);
        s.play();
        s.playOneShot(clip);
        world.frame(frameSeconds);
        EXPECT_FALSE(s.isPlaying());
        EXPECT_TRUE(out->playing().empty());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(clip), std::string::npos);
        EXPECT_NE(lines[0].find("Speaker"), std::string::npos);
    }
}

// Plays its object's audio source when an animation event calls it.
class Clapper : public eng::Behaviour {
  public:
    // Needs an audio source on the same object, as the result of the lookup is used without a
    // check.
    void Clap() { object().get<AudioSource>()->play(); }
    static void describe(eng::TypeBuilder<Clapper>& t) { t.method<&Clapper::Clap>("Clap"); }
};

TEST_F(AudioSourceTest, ASoundAnAnimationEventAsksForStartsInTheFrameOfTheEvent) {
    eng::registry().add<Clapper>("Clapper");
    eng::SceneObject& o = world.create("Hands");
    // Kept inactive until the parts are complete; the animation then finds its clip when it wakes
    // and starts by itself.
    o.setActive(false);
    o.add<AudioSource>().clip = "sounds/short.wav";
    o.add<Clapper>();
    eng::AnimationClip clip;
    clip.length = 1;
    clip.events.push_back({0.5f, "Clap"});
    o.add<eng::Animation>().clips = {clip};
    o.setActive(true);
    int frames = 0;
    // The limit of 60 frames is the clip's full second, so the loop ends even if no sound starts.
    while (out->starts == 0 && frames < 60) {
        world.frame(frameSeconds);
        ++frames;
    }
    EXPECT_EQ(out->starts, 1) << "audio runs after animation in a frame";
    // 0.5 s at 60 frames a second is frame 30. Were audio handled before animation, the request
    // would wait for the next frame and the count would be 31.
    EXPECT_EQ(frames, 30) << "the event at 0.5 s fires in frame 30, and its sound starts in it";
}

TEST_F(AudioSourceTest, SceneFilesReadAudioSources) {
    eng::registerAudioPartTypes();
    const eng::TypeInfo* type = eng::registry().find("AudioSource");
    ASSERT_NE(type, nullptr);
    eng::SceneObject& o = world.create("Speaker");
    auto& s = static_cast<AudioSource&>(o.attach(type->create()));
    PartReaderContext ctx(world);
    eng::readPartMembers(
        *type, s, eng::Json::parse(R"({"clip": "sounds/half.wav", "volume": 0.5, "loop": true,
                                       "playAtStart": true})"),
        ctx);
    EXPECT_TRUE(ctx.faults.empty());
    EXPECT_EQ(s.clip, "sounds/half.wav");
    EXPECT_FLOAT_EQ(s.volume, 0.5f);
    EXPECT_TRUE(s.loop);
    EXPECT_TRUE(s.playAtStart);

    eng::readPartMembers(
        *type, s, eng::Json::parse(R"({"clip": "../secret.wav", "volume": 2, "pitch": 1})"), ctx);
    EXPECT_EQ(ctx.faults, (std::vector<std::string>{": unknown member \"pitch\"",
                                                    ".clip: asset path must not contain \"..\"",
                                                    ".volume: expected a volume from 0 to 1"}));
}

// The SDL_mixer output on SDL's dummy driver: the same requests reach a device.
TEST(AudioSourceDevice, MixerOutputPlaysAndStops) {
    auto root = scratchFolder("device");
    std::filesystem::create_directories(root);
    writeWav(root / "tone.wav", 1.0, 22050);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        eng::World world;
        world.audio.open(AudioSystem::Output::Device);
        if (!world.audio.hasDevice()) GTEST_SKIP() << "no audio device, not even the dummy one";
        test_support::ContentFolder content(root);
        AudioSource& s = world.create("Speaker").add<AudioSource>();
        s.clip = "tone.wav";
        s.loop = true;
        s.play();
        s.playOneShot("tone.wav");
        world.frame(frameSeconds);
        EXPECT_TRUE(s.isPlaying());
        world.audioPaused = true;
        world.frame(frameSeconds);
        EXPECT_TRUE(s.isPlaying()) << "paused is still playing";
        world.audioPaused = false;
        s.stop();
        world.frame(frameSeconds);
        EXPECT_FALSE(s.isPlaying());
    }
    std::filesystem::remove_all(root);
}

}  // namespace
