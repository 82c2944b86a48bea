// Keyframe animation: interpolation, looping and once clips, events once per
// pass, stopping where it is, child paths, colour and active tracks, and
// reading clips from scene files.
#include "engine/animation/animation.hpp"

#include <gtest/gtest.h>

#include "engine/animation/animation_part_types.hpp"
#include "engine/content/field_codec.hpp"
#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/registry.hpp"
#include "part_reader_context.hpp"

namespace {

using eng::Animation;
using eng::AnimationClip;
using eng::AnimationTrack;

// Twenty frames make a second, so the 0.25 s and 0.5 s marks the tests use fall on frame ends,
// give or take float rounding; most checks of interpolated values therefore allow a small
// tolerance.
constexpr float step = 0.05f;

// Counts the calls an animation event makes.
class EventCounter : public eng::Behaviour {
  public:
    int hits = 0;
    int ends = 0;
    // An event's method string is matched against the names listed here. Both methods can stay
    // private because their pointers are taken inside the class.
    static void describe(eng::TypeBuilder<EventCounter>& t) {
        t.method<&EventCounter::Hit>("Hit");
        t.method<&EventCounter::HideGrandparent>("HideGrandparent");
    }

  private:
    void Hit() { ++hits; }
    // Needs an object with two ancestors, since both parent links are followed unchecked. The call
    // is counted before the hiding, so ends shows how often the event fired even though it stops
    // its own animation.
    void HideGrandparent() {
        ++ends;
        object().parent()->parent()->setActive(false);
    }
};

// An empty path means the object that carries the animation; otherwise the path leads down from it
// through child names, as in "Elbow/Hand".
AnimationTrack track(std::string property, std::vector<eng::AnimationKey> keys,
                     std::string path = {}) {
    return AnimationTrack{std::move(path), std::move(property), std::move(keys)};
}

// Over its one second x runs from 0 to 10 and y from 0 to 4, so at time t the object is at (10t,
// 4t): 0.25 s gives (2.5, 1). The tests take their expected positions from this.
AnimationClip moveClip(bool loop) {
    AnimationClip clip;
    clip.name = "move";
    clip.length = 1;
    clip.loop = loop;
    clip.tracks.push_back(track("position", {{0, {0, 0}}, {1, {10, 4}}}));
    return clip;
}

class AnimationTest : public ::testing::Test {
  protected:
    // The sink captures this fixture, so it must be removed in TearDown, before the fixture and
    // its lines are gone. It keeps lines of every level, which lets a test demand that nothing at
    // all was logged.
    void SetUp() override {
        eng::registry().add<EventCounter>("AnimationEventCounter");
        sinkId = eng::log::addSink(
            [this](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { eng::log::removeSink(sinkId); }
    // Adding 0.5 rounds to the nearest frame count: a quotient such as 4.9999 for 0.25 s would
    // otherwise be cut to 4 frames, not 5.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5f); ++i) world.frame(step);
    }
    // An animation added to an inactive object, so that its clips are set before it plays.
    Animation& animate(eng::SceneObject& o, std::vector<AnimationClip> clips) {
        // The former state is put back at the end, so an object that a test made inactive
        // beforehand stays so and its animation waits.
        bool active = o.activeSelf();
        o.setActive(false);
        Animation& a = o.add<Animation>();
        a.clips = std::move(clips);
        // Going active is what starts the first clip, because playing on awake is the default.
        // Were the clips set after this, the part would wake with nothing to play.
        o.setActive(active);
        return a;
    }

    eng::World world;
    std::vector<std::string> lines;
    int sinkId = 0;
};

TEST_F(AnimationTest, PositionKeysInterpolateLinearly) {
    eng::SceneObject& o = world.create("Box");
    o.localPosition.z = 7;
    Animation& a = animate(o, {moveClip(false)});
    EXPECT_TRUE(a.isPlaying()) << "plays at start";
    run(0.25f);
    EXPECT_NEAR(o.localPosition.x, 2.5f, 1e-4);
    EXPECT_NEAR(o.localPosition.y, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(o.localPosition.z, 7) << "two numbers leave z as it is";
    run(0.5f);
    EXPECT_NEAR(o.localPosition.x, 7.5f, 1e-4);
}

TEST_F(AnimationTest, OnceClipStopsOnItsLastKey) {
    eng::SceneObject& o = world.create("Box");
    Animation& a = animate(o, {moveClip(false)});
    // Half a second past the clip's end. The position must be exactly the last key, not a value
    // extrapolated to x = 15.
    run(1.5f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(o.localPosition.x, 10);
    EXPECT_FLOAT_EQ(o.localPosition.y, 4);
    // A value no key holds. A clip that kept writing its last key would put x back to 10 in the
    // next frame.
    o.localPosition.x = -3;
    run(0.5f);
    EXPECT_FLOAT_EQ(o.localPosition.x, -3) << "a finished clip sets nothing more";
}

TEST_F(AnimationTest, LoopingClipWrapsToItsStart) {
    eng::SceneObject& o = world.create("Box");
    Animation& a = animate(o, {moveClip(true)});
    // 45 frames: two whole passes and a quarter of the third, so the clip time is 0.25 and x is 10
    // * 0.25 = 2.5.
    run(2.25f);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.time(), 0.25f, 1e-4);
    EXPECT_NEAR(o.localPosition.x, 2.5f, 1e-3);
}

TEST_F(AnimationTest, EventsCallTheMethodOncePerPass) {
    struct Case {
        const char* name;
        bool loop;
        float eventTime;
        float timeScale;  // a large scale makes one frame span several passes
        float seconds;    // of game time
        int expectedHits;
    };
    // Looping for 3.2 s, an event at 0.5 fires at 0.5, 1.5 and 2.5; one at the end fires at 1, 2
    // and 3; one at the start fires at 0, 1, 2 and 3, hence 4. The extra 0.2 s keeps the last
    // frame clear of a pass boundary, where rounding could change the count.
    const Case cases[] = {
        {"once, mid clip", false, 0.5f, 1, 3, 1},
        {"once, at the end", false, 1, 1, 3, 1},
        {"once, at the start", false, 0, 1, 3, 1},
        {"loop, mid clip", true, 0.5f, 1, 3.2f, 3},
        {"loop, at the end", true, 1, 1, 3.2f, 3},
        {"loop, at the start", true, 0, 1, 3.2f, 4},
        {"loop, two passes in one frame", true, 0.5f, 30, 3, 3},
        {"once, whole clip in one frame", false, 0.5f, 30, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& o = world.create("Box");
        auto& counter = o.add<EventCounter>();
        AnimationClip clip = moveClip(c.loop);
        clip.events.push_back({c.eventTime, "Hit"});
        // A second event at the same time names a method nobody has. It must neither disturb the
        // hit count nor log a line, which the check after the loop confirms for the whole table.
        clip.events.push_back({c.eventTime, "NoSuchMethod"});
        animate(o, {clip});
        world.clock.setTimeScale(c.timeScale);
        // Seconds of game time become frames of real time. At scale 30 one frame covers 0.05 * 30
        // = 1.5 s, so 3 s take two frames, and the events at 0.5, 1.5 and 2.5 must still fire once
        // each.
        int frames = static_cast<int>(c.seconds / c.timeScale / step + 0.5f);
        for (int i = 0; i < frames; ++i) world.frame(step);
        // The cases share one world, so the scale goes back to 1 before the next one.
        world.clock.setTimeScale(1);
        EXPECT_EQ(counter.hits, c.expectedHits);
        world.destroy(o);
        // A frame of zero length follows the destroy without moving game time on.
        world.frame(0);
    }
    EXPECT_TRUE(lines.empty()) << "a method no behaviour has is ignored silently";
}

// However short a looping clip is (data below the loader's range, set in
// code), a frame fires the events of a bounded number of passes and ends.
TEST_F(AnimationTest, AVeryShortLoopingClipCostsABoundedFrame) {
    // One 0.05 s frame would span about 50 million passes at 1e-9, and about 5e28 at 1e-30, more
    // than a 64-bit integer can count. Neither looping over the passes nor converting their number
    // to an integer would do.
    for (float length : {1e-9f, 1e-12f, 1e-30f}) {
        SCOPED_TRACE(length);
        eng::SceneObject& o = world.create("Box");
        auto& counter = o.add<EventCounter>();
        AnimationClip clip = moveClip(true);
        clip.length = length;
        clip.events.push_back({0, "Hit"});
        Animation& a = animate(o, {clip});
        world.frame(step);
        EXPECT_TRUE(a.isPlaying());
        // Even when passes are dropped, the clip time must stay inside the clip, from 0 up to but
        // not including its length.
        EXPECT_GE(a.time(), 0);
        EXPECT_LT(a.time(), length);
        // An event at 0 fires at the first start and again at the wraps, so the count lies a
        // little above the pass limit. One or two hits above it are both accepted.
        EXPECT_GT(counter.hits, Animation::maxPassesPerFrame);
        EXPECT_LE(counter.hits, Animation::maxPassesPerFrame + 2);
        world.destroy(o);
        world.frame(0);
    }
}

TEST_F(AnimationTest, EventThatHidesTheObjectStopsTheAnimation) {
    // A loading bar whose animation's last event hides the overlay two levels up.
    eng::SceneObject& overlay = world.create("Overlay");
    eng::SceneObject& frame = world.create("Frame", &overlay);
    eng::SceneObject& bar = world.create("Bar", &frame);
    auto& counter = bar.add<EventCounter>();
    // A looping clip, so that the three seconds run below would bring two more passes if hiding
    // the overlay did not stop it.
    AnimationClip clip = moveClip(true);
    clip.events.push_back({1, "HideGrandparent"});
    // Has the same time as the event before it and follows it in the list, so it is still due in
    // that frame when the first one stops the animation.
    clip.events.push_back({1, "Hit"});
    Animation& a = animate(bar, {clip});
    run(3);
    EXPECT_EQ(counter.ends, 1);
    EXPECT_EQ(counter.hits, 0) << "events after the one that stopped it do not fire";
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AnimationTest, DisablingThePartStopsItWhereItIs) {
    eng::SceneObject& o = world.create("Box");
    Animation& a = animate(o, {moveClip(false)});
    a.playAtStart = false;
    run(0.5f);
    a.setEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    float x = o.localPosition.x;
    EXPECT_NEAR(x, 5, 1e-3);
    run(0.5f);
    EXPECT_FLOAT_EQ(o.localPosition.x, x);
    a.setEnabled(true);
    run(0.25f);
    EXPECT_FLOAT_EQ(o.localPosition.x, x) << "enabled again, it does not resume by itself";
    a.play();
    run(0.25f);
    EXPECT_NEAR(o.localPosition.x, 2.5f, 1e-3) << "play starts from the beginning";
}

TEST_F(AnimationTest, PlayAtStartRestartsEachTimeTheObjectBecomesActive) {
    eng::SceneObject& o = world.create("Box");
    o.setActive(false);
    Animation& a = animate(o, {moveClip(false)});
    run(0.5f);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(o.localPosition.x, 0);
    o.setActive(true);
    run(0.5f);
    EXPECT_NEAR(o.localPosition.x, 5, 1e-3);
    o.setActive(false);
    EXPECT_FALSE(a.isPlaying());
    o.setActive(true);
    run(0.25f);
    EXPECT_NEAR(o.localPosition.x, 2.5f, 1e-3);
}

TEST_F(AnimationTest, RunsOnGameTime) {
    eng::SceneObject& o = world.create("Box");
    Animation& a = animate(o, {moveClip(false)});
    // At scale 0 the twenty frames still run but no game time passes, so the clip stays on its
    // first key.
    world.clock.setTimeScale(0);
    run(1);
    EXPECT_FLOAT_EQ(o.localPosition.x, 0);
    // One second of frames at half speed is 0.5 s of clip time.
    world.clock.setTimeScale(0.5f);
    run(1);
    EXPECT_NEAR(a.time(), 0.5f, 1e-4);
}

TEST_F(AnimationTest, PlaysNamedClips) {
    eng::SceneObject& o = world.create("Box");
    AnimationClip grow;
    grow.name = "grow";
    grow.tracks.push_back(track("scale", {{0, {1, 1, 1}}, {1, {3, 2, 1}}}));
    Animation& a = animate(o, {moveClip(false), grow});
    // Waking has already started "move", the first clip. The switch comes before any frame, so x
    // must still be 0 afterwards, while half of "grow" gives a scale of 2 by 1.5.
    a.play("grow");
    run(0.5f);
    EXPECT_NEAR(o.localScale.x, 2, 1e-3);
    EXPECT_NEAR(o.localScale.y, 1.5f, 1e-3);
    EXPECT_FLOAT_EQ(o.localPosition.x, 0);
    // Asked for twice to show that the same missing name is logged once.
    a.play("none");
    a.play("none");
    EXPECT_EQ(lines, std::vector<std::string>{"animation: no clip \"none\" on \"Box\""});
    EXPECT_TRUE(a.isPlaying()) << "a missing clip leaves the current one playing";
}

TEST_F(AnimationTest, TracksReachChildrenByPath) {
    eng::SceneObject& arm = world.create("Arm");
    eng::SceneObject& elbow = world.create("Elbow", &arm);
    eng::SceneObject& hand = world.create("Hand", &elbow);
    AnimationClip clip;
    clip.name = "wave";
    // A single number for rotation is the angle about z: halfway from 0 to 90 is 45.
    clip.tracks.push_back(track("rotation", {{0, {0}}, {1, {90}}}, "Elbow/Hand"));
    // Three numbers set z as well, unlike the two-number tracks: halfway to 2 is 1.
    clip.tracks.push_back(track("position", {{0, {0, 0, 0}}, {1, {2, 2, 2}}}, "Elbow"));
    // No such child exists. The other two tracks must play on regardless.
    clip.tracks.push_back(track("position", {{0, {0, 0}}}, "Elbow/Finger"));
    animate(arm, {clip});
    run(0.5f);
    EXPECT_NEAR(hand.localEulerAngles().z, 45, 1e-3);
    EXPECT_NEAR(elbow.localPosition.z, 1, 1e-4);
    EXPECT_EQ(arm.localPosition, eng::Vec3(0, 0, 0));
    // Further frames meet the missing child again, so a report per frame would show as extra
    // lines.
    run(0.25f);
    ASSERT_EQ(lines.size(), 1u) << "a missing child is reported once";
    EXPECT_NE(lines[0].find("no child at \"Elbow/Finger\""), std::string::npos);
}

TEST_F(AnimationTest, ColorTracksTintSpritesAndLabels) {
    eng::SceneObject& root = world.create("Sign");
    auto& sprite = world.create("Board", &root).add<eng::Sprite>();
    auto& label = world.create("Text", &root).add<eng::TextLabel>();
    world.create("Empty", &root);
    AnimationClip clip;
    clip.name = "fade";
    eng::AnimationTrack fade = track("color", {{0, {1, 1, 1, 0}}, {2, {1, 0.5f, 0, 2}}}, "Board");
    clip.tracks.push_back(fade);
    fade.path = "Text";
    clip.tracks.push_back(fade);
    fade.path = "Empty";
    clip.tracks.push_back(fade);
    clip.length = 2;
    animate(root, {clip});
    run(1);
    EXPECT_NEAR(sprite.color.g, 0.75f, 1e-3);
    EXPECT_NEAR(sprite.color.a, 1, 1e-3);
    EXPECT_NEAR(label.color.b, 0.5f, 1e-3);
    run(1.5f);
    EXPECT_FLOAT_EQ(sprite.color.a, 2) << "alpha above 1 is kept as written";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Empty\" has no sprite or text label"), std::string::npos);
}

TEST_F(AnimationTest, ActiveTrackStepsAtItsKeys) {
    eng::SceneObject& root = world.create("Lamp");
    eng::SceneObject& light = world.create("Light", &root);
    // Only the one-second length and the looping are used; the position track is replaced in the
    // next line.
    AnimationClip clip = moveClip(true);
    clip.tracks = {track("active", {{0, {1}}, {0.5f, {0}}}, "Light")};
    animate(root, {clip});
    // The three checks fall at clip times 0.25, 0.75 and, in the second pass, 0.25 again. Between
    // keys the earlier one holds, so 0.25 reads 1 and not a blend of 0.5.
    run(0.25f);
    EXPECT_TRUE(light.activeSelf());
    run(0.5f);
    EXPECT_FALSE(light.activeSelf());
    run(0.5f);
    EXPECT_TRUE(light.activeSelf()) << "the next pass switches it on again";
}

TEST_F(AnimationTest, BadTrackIsReportedOnceAndSkipped) {
    eng::SceneObject& o = world.create("Box");
    AnimationClip clip = moveClip(false);
    // One number is too few for a position. The bad track goes in front, so that giving up at it
    // would lose the good one behind.
    clip.tracks.insert(clip.tracks.begin(), track("position", {{0, {1}}}));
    animate(o, {clip});
    run(0.5f);
    run(0.25f);
    EXPECT_NEAR(o.localPosition.x, 7.5f, 1e-3) << "the good track still plays";
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("position takes 2 or 3 numbers"), std::string::npos);
}

TEST_F(AnimationTest, TrackChecks) {
    struct Case {
        AnimationTrack track;
        const char* fault;  // empty: fine
    };
    // Faulty keys are counted from 0, so in the last case "key 1" is the second key, whose time 0
    // comes before the first key's time 1.
    const Case cases[] = {
        {track("position", {{0, {1, 2}}, {1, {3, 4}}}), ""},
        {track("rotation", {{0, {1}}}), ""},
        {track("rotation", {{0, {1, 2, 3}}}), ""},
        {track("active", {{0, {1}}}), ""},
        {track("size", {{0, {1}}}), "unknown property \"size\""},
        {track("scale", {}), "at least one key"},
        {track("color", {{0, {1, 1, 1}}}), "key 0: color takes 4 numbers"},
        {track("position", {{0, {1, 2}}, {1, {1, 2, 3}}}),
         "key 1: every key of a track has the same count"},
        {track("scale", {{1, {1, 2}}, {0, {1, 2}}}), "key 1: keys must be in time order"},
    };
    for (const Case& c : cases) {
        std::string fault = eng::checkAnimationTrack(c.track);
        // Fine tracks need an exact comparison: searching for an empty text succeeds in any
        // string, so the search below would let every fault through.
        if (*c.fault == '\0')
            EXPECT_EQ(fault, "") << c.track.property;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST_F(AnimationTest, SceneFilesReadClips) {
    eng::registerAnimationPartTypes();
    const eng::TypeInfo* type = eng::registry().find("Animation");
    ASSERT_NE(type, nullptr);
    world.beginBuild();
    eng::SceneObject& o = world.create("Bar");
    auto& counter = o.add<EventCounter>();
    auto& a = static_cast<Animation&>(o.attach(type->create()));
    PartReaderContext ctx(world);
    eng::readPartMembers(*type, a, eng::Json::parse(R"({"playAtStart": true, "clips": [
        {"name": "fill", "tracks": [{"property": "scale",
            "keys": [{"time": 0, "value": [0, 1]}, {"time": 2, "value": [1, 1]}]}],
         "events": [{"time": 2, "method": "Hit"}]}]})"),
                         ctx);
    EXPECT_EQ(ctx.faults, std::vector<std::string>{});
    ASSERT_EQ(a.clips.size(), 1u);
    EXPECT_FLOAT_EQ(a.clips[0].length, 2) << "without a length, the clip lasts to its last key";
    world.endBuild(true);
    run(1);
    EXPECT_NEAR(o.localScale.x, 0.5f, 1e-3);
    run(1.5f);
    EXPECT_EQ(counter.hits, 1);

    eng::readPartMembers(*type, a, eng::Json::parse(R"({"speed": 2, "clips": [
        {"name": "bad", "length": 1, "loop": "yes",
         "tracks": [{"property": "spin", "keys": [{"time": 0, "value": [1]}]},
                    {"property": "position", "keys": [{"time": 0, "value": [1, 2], "ease": 1}]}],
         "events": [{"time": 3, "method": ""}]}]})"),
                         ctx);
    EXPECT_EQ(ctx.faults, (std::vector<std::string>{
                              ": unknown member \"speed\"",
                              ".clips[0].loop: expected true or false",
                              ".clips[0].tracks[1].keys[0]: unknown member \"ease\"",
                              ".clips[0].tracks[0]: unknown property \"spin\" (position, rotation, "
                              "scale, color or active)",
                              ".clips[0].events[0]: expected a time from 0 to the clip's length",
                              ".clips[0].events[0]: expected a method name",
                          }));
}

}  // namespace
