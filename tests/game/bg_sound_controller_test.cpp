// The background-music keeper across scene loads: one keeper, copies that
// remove themselves in their first frame, and a new keeper once the old one is gone.
#include "game/effects/bg_sound_controller.hpp"

#include <unistd.h>

#include <fstream>
#include <memory>
#include <set>

#include "engine/audio/audio_system.hpp"
#include "tests/content_folder.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// An output that only counts: each play is a voice that plays until stopped.
class CountingOutput : public eng::AudioBackend {
  public:
    // Accepts any path, which lets the fixture use an empty file as its music clip.
    bool load(const std::filesystem::path&, std::string&) override { return true; }
    // The counter rises before it is used, so ids start at 1 and none is handed out twice.
    // `starts` only grows, while `playing` loses a voice when it stops; together they tell music
    // that played on from music that was restarted.
    eng::VoiceId play(const std::filesystem::path&, float, bool) override {
        ++(*starts);
        playing->insert(++last);
        return last;
    }
    // Erasing an id that has already gone does nothing, so stopping a voice twice does no harm.
    void stop(eng::VoiceId v) override { playing->erase(v); }
    bool isPlaying(eng::VoiceId v) const override { return playing->count(v) > 0; }
    void setVolume(eng::VoiceId, float) override {}
    void setPaused(bool) override {}
    void advance(float) override {}
    bool hasDevice() const override { return false; }

    // Both records are shared pointers because the audio system takes ownership of the output; the
    // fixture keeps its own handles and can still read them afterwards.
    std::shared_ptr<int> starts = std::make_shared<int>(0);
    std::shared_ptr<std::set<eng::VoiceId>> playing = std::make_shared<std::set<eng::VoiceId>>();

  private:
    eng::VoiceId last = 0;
};

class BgSoundControllerTest : public GameTest {
  protected:
    test_support::ContentFolder content;
    void SetUp() override {
        root = std::filesystem::temp_directory_path() / ("lm-music-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "sounds");
        std::ofstream(root / "sounds/music.ogg") << "";
        auto output = std::make_unique<CountingOutput>();
        starts = output->starts;
        voices = output->playing;
        world.audio.open(std::move(output));
        content.use(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // Scenes 0 to 3: each holds the named music objects (a keeper each) and a marker.
    void scenes(std::vector<std::vector<std::string>> music) {
        std::vector<eng::SceneEntry> list;
        for (std::size_t i = 0; i < music.size(); ++i)
            list.push_back({"Scene" + std::to_string(i),
                            [this, names = music[i]](eng::SceneTree&, std::string&) {
                                for (const std::string& name : names) musicObject(name);
                                return true;
                            }});
        world.scenes.setList(std::move(list));
    }
    eng::SceneObject& musicObject(const std::string& name, eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = world.create(name, parent);
        auto& source = o.add<eng::AudioSource>();
        source.clip = "sounds/music.ogg";
        source.loop = true;
        source.playAtStart = true;
        o.add<BgSoundController>();
        return o;
    }
    void load(int index) {
        world.scenes.load(index);
        frames(1);
    }
    // The objects that carry a keeper, in scene order.
    std::vector<eng::SceneObject*> keepers() const {
        std::vector<eng::SceneObject*> out;
        world.forEachObject([&](eng::SceneObject& o) {
            if (o.get<BgSoundController>()) out.push_back(&o);
        });
        return out;
    }

    std::filesystem::path root;
    std::shared_ptr<int> starts;
    std::shared_ptr<std::set<eng::VoiceId>> voices;
};

TEST_F(BgSoundControllerTest, NoKeeperBeforeOneWakes) {
    scenes({{}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    frames(1);
    // Asking for the instance doesn't create one.
    EXPECT_EQ(BgSoundController::Instance(), nullptr);
}

TEST_F(BgSoundControllerTest, OneKeeperPlaysOnAcrossLoadsAndCopiesGoInTheirFirstFrame) {
    scenes({{"Music"}, {"Music (copy)"}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    frames(1);
    eng::SceneObject* keeper = world.findAny("Music");
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(BgSoundController::Instance(), keeper->get<BgSoundController>());

    // The route covers a scene with a copy of another name, an empty scene, and two returns to the
    // keeper's own scene, where the copy bears the same name.
    for (int index : {1, 2, 0, 1, 0}) {
        SCOPED_TRACE(index);
        load(index);
        EXPECT_EQ(keepers(), std::vector<eng::SceneObject*>{keeper}) << "the first one, alone";
        EXPECT_EQ(BgSoundController::Instance(), keeper->get<BgSoundController>());
        EXPECT_TRUE(keeper->get<eng::AudioSource>()->isPlaying());
    }
    // Six scenes were loaded in all, four of them with a music object, yet only the first object
    // ever started a voice.
    EXPECT_EQ(*starts, 1) << "the music never started again, not even for a copy's one frame";
    EXPECT_EQ(voices->size(), 1u);
}

TEST_F(BgSoundControllerTest, OfTwoInOneSceneTheFirstToWakeIsKept) {
    scenes({{"First", "Second"}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    // No frame has run since the load: the second object is already marked as destroyed but can
    // still be found. The next frame removes it.
    EXPECT_EQ(world.findAny("Second")->isDestroyed(), true) << "destroyed in its creation hook";
    frames(1);
    EXPECT_EQ(world.findAny("Second"), nullptr);
    load(1);
    ASSERT_EQ(keepers().size(), 1u);
    EXPECT_EQ(keepers()[0]->name, "First");
    EXPECT_EQ(*starts, 1);
}

TEST_F(BgSoundControllerTest, ANewKeeperTakesOverOnceTheFirstIsDestroyed) {
    scenes({{"Music"}, {"Music (copy)"}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    frames(1);
    world.destroy(*world.findAny("Music"));
    frames(1);
    // The instance must become null with its object, or the next keeper would take itself for a
    // copy and remove itself.
    EXPECT_EQ(BgSoundController::Instance(), nullptr);

    load(1);
    eng::SceneObject* next = world.findAny("Music (copy)");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(BgSoundController::Instance(), next->get<BgSoundController>());
    // Scene 2 creates nothing, so a keeper found here can only have been carried over.
    load(2);
    EXPECT_EQ(keepers(), std::vector<eng::SceneObject*>{next}) << "it survives loads in turn";
    EXPECT_TRUE(next->get<eng::AudioSource>()->isPlaying());
}

// A keeper being destroyed in the same frame counts as gone, so the music is not lost.
TEST_F(BgSoundControllerTest, KeeperOnItsWayOutLeavesThePlaceToTheNextOne) {
    scenes({{"Music"}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    frames(1);
    world.destroy(*world.findAny("Music"));
    // Created before the next frame, so it wakes while the destroyed keeper is still in the world.
    // If that one still counted, the new object would remove itself too and no music would be
    // left.
    eng::SceneObject& late = musicObject("Late");
    frames(1);
    EXPECT_EQ(keepers(), std::vector<eng::SceneObject*>{&late});
}

TEST_F(BgSoundControllerTest, KeeperBelowARootSaysItCannotSurvive) {
    scenes({{}, {}});
    ASSERT_TRUE(world.scenes.loadNow(0));
    // The warning is due as soon as the object is created, without a frame or a scene load.
    musicObject("Music", &world.create("Speakers"));
    EXPECT_EQ(logCount("BgSoundController on \"Music\": only a root object survives scene loads; "
                       "its music stops at the next one"),
              1);
}

}  // namespace
}  // namespace game_test
