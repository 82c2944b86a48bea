/*
 * Runs tweens in a small world frame by frame and checks the values they write, when they end and
 * who hears of it. Most tests start tweens through `world.tweens`, step the world with `frames`,
 * then read the object's transform and the counters of the receivers on it. The fixture registers
 * the two behaviour types, owns the world and its box, and gathers log lines above Info level in
 * `problems`, so a test can ask for a warning or for silence. Since 60 frames make one second, the
 * frame counts are the durations times 60.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/registry.hpp"

using namespace eng;

namespace {

// Counts the completions it receives and can react to them.
class TweenReceiver : public Behaviour {
  public:
    int done = 0;
    // Stays -1 until a completion arrives, so it can't be mistaken for a real frame number.
    long doneFrame = -1;
    // Reaction run inside the completion, where a test can throw, cancel or start tweens; left
    // empty, it is skipped.
    std::function<void()> then;

    // The string here is what a tween's `onComplete` is matched against; the method itself can
    // stay private.
    static void describe(TypeBuilder<TweenReceiver>& t) { t.method<&TweenReceiver::Done>("Done"); }

  private:
    void Done() {
        // Counted before the reaction runs, so `then` can branch on `done`, and a completion that
        // throws is still counted.
        ++done;
        doneFrame = world().clock.frameCount();
        if (then) then();
    }
};

// A behaviour without the completion method, beside a receiver.
class TweenBystander : public Behaviour {
  public:
    // Describes no method on purpose: a completion sent to an object holding this behaviour has to
    // pass it over.
    static void describe(TypeBuilder<TweenBystander>&) {}
};

// As a float this is not exactly a sixtieth, so values halfway are compared with a tolerance;
// values at the end are mostly compared exactly.
constexpr float frameTime = 1.f / 60;

class TweenTest : public testing::Test {
  protected:
    // The lambda writes to `problems`, which is already constructed when this body runs, because
    // members are initialised first.
    TweenTest() {
        registry().add<TweenReceiver>("TweenReceiver");
        registry().add<TweenBystander>("TweenBystander");
        sink_ = log::addSink([this](log::Level level, std::string_view line) {
            if (level != log::Level::Info) problems.emplace_back(line);
        });
    }
    // Must come before the members go: `problems` is declared after `world` and so is destroyed
    // before it, and a line logged while the world is torn down would otherwise be written to a
    // dead vector.
    ~TweenTest() override { log::removeSink(sink_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(frameTime);
    }
    // Linear, so the expected value is simply the share of the time gone by. With only x given, y
    // and z stay out of the tween, and with no `onCompleteTarget` the completion goes to the moved
    // object itself.
    TweenId moveX(SceneObject& o, float x, float seconds, LoopKind loop = LoopKind::None) {
        return world.tweens.start({.kind = TweenKind::Move,
                                   .target = o,
                                   .x = x,
                                   .duration = seconds,
                                   .ease = EaseCurve::Linear,
                                   .loop = loop,
                                   .onComplete = "Done"});
    }

    // Has to be declared before `box`, whose initialiser creates the object in it.
    World world;
    SceneObject& box = world.create("Box");
    std::vector<std::string> problems;

  private:
    // Handle from `addSink`, kept only so that the destructor can take the sink out again.
    int sink_;
};

}  // namespace

TEST_F(TweenTest, MoveEndsExactlyOnItsTargetWhenItsTimeIsUp) {
    box.localPosition = {0.1f, 2, 3};
    auto& receiver = box.add<TweenReceiver>();
    TweenId id = moveX(box, 0.3f, 3);
    EXPECT_TRUE(world.tweens.isRunning(id));
    // 90 of 180 frames is half the way from 0.1 to 0.3, hence 0.2.
    frames(90);
    EXPECT_NEAR(box.localPosition.x, 0.2f, 1e-4f);
    frames(89);
    EXPECT_LT(box.localPosition.x, 0.3f);
    EXPECT_TRUE(world.tweens.isRunning(id));
    EXPECT_EQ(receiver.done, 0);
    frames(1);  // 180 frames of 1/60 s make 3 s
    // Compared exactly: the last frame has to write the target itself, not a start plus a sum of
    // steps that rounds to something close.
    EXPECT_EQ(box.localPosition, Vec3(0.3f, 2, 3));
    EXPECT_EQ(receiver.done, 1);
    // The completion is delivered within the frame in which the tween ends, not one later.
    EXPECT_EQ(receiver.doneFrame, world.clock.frameCount());
    EXPECT_FALSE(world.tweens.isRunning(id));
    EXPECT_EQ(world.tweens.activeCount(), 0u);
    // Another second shows that an ended tween sends no second completion.
    frames(60);
    EXPECT_EQ(receiver.done, 1);
}

TEST_F(TweenTest, AnObjectIsTweeningFromTheEndOfTheDelayToTheEnd) {
    SceneObject& other = world.create("Other");
    TweenId id = world.tweens.start({.target = box, .x = 1, .duration = 1, .delay = 0.5f});
    EXPECT_FALSE(world.tweens.isTweening(box)) << "still in its delay";
    // The delay of 0.5 s is 30 frames, so frame 31 is the first one clearly inside the tween; 60
    // more lead to frame 91, just past the end at 90.
    frames(31);
    EXPECT_TRUE(world.tweens.isTweening(box));
    EXPECT_FALSE(world.tweens.isTweening(other));
    frames(60);
    EXPECT_FALSE(world.tweens.isTweening(box)) << "ended";
    id = world.tweens.start({.target = box, .x = 2});
    frames(1);
    // Cancelling takes effect at once; no frame is run before the next check.
    world.tweens.cancel(id);
    EXPECT_FALSE(world.tweens.isTweening(box)) << "cancelled";
}

TEST_F(TweenTest, EndsOnTimeWhenFrameTimesAddUpJustShort) {
    // 0.03 s is a little less in float: 100 such frames fall short of 3 s by about 1e-7 s.
    auto& receiver = box.add<TweenReceiver>();
    // Delay and duration add up to 3 s, so frame 100 must count as the end although the summed
    // time is a hair short. A strict comparison would push the completion to frame 101.
    world.tweens.start({.target = box, .x = 1, .duration = 2, .delay = 1, .onComplete = "Done"});
    for (int i = 0; i < 99; ++i) world.frame(0.03f);
    EXPECT_EQ(receiver.done, 0);
    world.frame(0.03f);
    EXPECT_EQ(receiver.done, 1);
}

TEST_F(TweenTest, DefaultsAreOneSecondOfOutExpoInWorldSpace) {
    box.localPosition = {0, 0, 0};
    // Only target and x are given. The box has no parent, so its world position can be read from
    // `localPosition`.
    world.tweens.start({.target = box, .x = 1});
    frames(30);
    EXPECT_NEAR(box.localPosition.x, ease(EaseCurve::OutExpo, 0.5f), 1e-4f);
    frames(30);
    EXPECT_EQ(box.localPosition.x, 1.f);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

TEST_F(TweenTest, WritesTheEasedValueIncludingOvershoot) {
    for (EaseCurve curve :
         {EaseCurve::OutQuad, EaseCurve::OutBack, EaseCurve::Spring, EaseCurve::InElastic}) {
        box.localPosition = {2, 0, 0};
        world.tweens.start({.target = box, .x = 6, .duration = 2, .ease = curve});
        frames(30);
        // 30 frames are 0.5 s of 2 s, a quarter. The eased share is applied to the distance of 4
        // from the start at 2 without clamping, so a curve that leaves the range 0 to 1 carries x
        // outside 2 to 6.
        EXPECT_NEAR(box.localPosition.x, 2 + 4 * ease(curve, 0.25f), 1e-4f) << easeName(curve);
        // Finishes the full 120 frames, so no tween is left to disturb the next curve's start at
        // 2.
        frames(90);
        EXPECT_EQ(box.localPosition.x, 6.f) << easeName(curve);
    }
}

TEST_F(TweenTest, CompletionGoesToEveryBehaviourOfTheNamedObject) {
    SceneObject& other = world.create("Other");
    auto& first = other.add<TweenReceiver>();
    other.add<TweenBystander>();
    auto& second = other.add<TweenReceiver>();
    auto& onTweened = box.add<TweenReceiver>();
    // Naming a completion target replaces the tweened object as receiver, so `onTweened` stays at
    // 0; both receivers on `other` are called, and the bystander between them causes no warning.
    world.tweens.start(
        {.target = box, .x = 1, .duration = 0.5f, .onComplete = "Done", .onCompleteTarget = other});
    frames(30);
    EXPECT_EQ(first.done, 1);
    EXPECT_EQ(second.done, 1);
    EXPECT_EQ(onTweened.done, 0);
    EXPECT_TRUE(problems.empty());
}

TEST_F(TweenTest, CompletionNoBehaviourHasIsIgnored) {
    auto& receiver = box.add<TweenReceiver>();
    // An unknown method name is no error: the tween still lands and nothing is logged.
    world.tweens.start({.target = box, .x = 1, .duration = 0.5f, .onComplete = "NoSuchMethod"});
    frames(30);
    EXPECT_EQ(box.localPosition.x, 1.f);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_TRUE(problems.empty());
}

TEST_F(TweenTest, AFaultInOneCompletionLeavesTheOthers) {
    SceneObject& other = world.create("Other");
    auto& failing = box.add<TweenReceiver>();
    auto& second = other.add<TweenReceiver>();
    // Thrown from inside the completion. The fault must be caught for that one call and logged
    // with the method's name, or the second tween, ending in the same frame, would lose its
    // completion.
    failing.then = [] { throw EmptyReference("empty reference"); };
    moveX(box, 1, 1);
    moveX(other, 1, 1);
    frames(60);
    EXPECT_EQ(failing.done, 1);
    EXPECT_EQ(second.done, 1);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("Done"), std::string::npos) << problems[0];
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

TEST_F(TweenTest, LoopRestartsFromItsStartValuesAndNeverCompletes) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 0};
    TweenId id = moveX(box, 1, 1, LoopKind::Loop);
    frames(30);
    EXPECT_NEAR(box.localPosition.x, 0.5f, 1e-4f);
    frames(30);
    // On the boundary frame the loop shows its end value 1, not the start value of the next run;
    // 15 frames later it is a quarter into that run.
    EXPECT_EQ(box.localPosition.x, 1.f);
    frames(15);
    EXPECT_NEAR(box.localPosition.x, 0.25f, 1e-4f);
    // 675 frames in all are 11.25 s, so the place in the run is again 0.25; the wider tolerance
    // allows for rounding in the added time.
    frames(60 * 10);  // keeps time over many runs
    EXPECT_NEAR(box.localPosition.x, 0.25f, 1e-3f);
    EXPECT_TRUE(world.tweens.isRunning(id));
    EXPECT_EQ(receiver.done, 0);
}

TEST_F(TweenTest, PingPongRunsToTheTargetAndBackTheWayItCame) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 0};
    world.tweens.start({.target = box,
                        .x = 1,
                        .duration = 1,
                        .ease = EaseCurve::OutQuad,
                        .loop = LoopKind::PingPong,
                        .onComplete = "Done"});
    frames(15);
    EXPECT_NEAR(box.localPosition.x, ease(EaseCurve::OutQuad, 0.25f), 1e-4f);
    frames(45);
    EXPECT_EQ(box.localPosition.x, 1.f);
    frames(45);  // 0.75 s into the way back: where it was 0.25 s into the way there
    // The way back replays the curve in reverse. OutQuad at 0.25 is 0.4375; easing afresh from 1
    // to 0 would instead give 0.0625 here.
    EXPECT_NEAR(box.localPosition.x, ease(EaseCurve::OutQuad, 0.25f), 1e-4f);
    frames(15);
    EXPECT_EQ(box.localPosition.x, 0.f);
    // 390 frames in all are 6.5 s: three full round trips of 2 s, then half a second into the way
    // there.
    frames(30 + 60 * 4);
    EXPECT_NEAR(box.localPosition.x, ease(EaseCurve::OutQuad, 0.5f), 1e-3f);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_EQ(world.tweens.activeCount(), 1u);
}

TEST_F(TweenTest, SpeedSetsTheLengthFromTheDistanceOfTheGivenAxes) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 100};  // z is not tweened, so it is no part of the distance
    // The distance over x and y is 5, so at 2.5 per second the tween takes 2 s or 120 frames, and
    // the duration of 10 is overridden.
    world.tweens.start({.target = box,
                        .x = 3,
                        .y = 4,
                        .duration = 10,
                        .speed = 2.5f,
                        .ease = EaseCurve::Linear,
                        .onComplete = "Done"});
    frames(119);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_NEAR(box.localPosition.x, 3 * 119 / 120.f, 1e-3f);
    frames(1);  // 5 units at 2.5 per second
    EXPECT_EQ(receiver.done, 1);
    EXPECT_EQ(box.localPosition, Vec3(3, 4, 100));
}

TEST_F(TweenTest, SpeedOfDegreesTurnsWholeTurns) {
    // Three turns towards negative angles at 45 degrees per second take 24 s.
    world.tweens.start({.kind = TweenKind::Rotate,
                        .target = box,
                        .z = -1080,
                        .speed = 45,
                        .ease = EaseCurve::Linear,
                        .onComplete = "Done"});
    // Added after the tween was started: receivers are looked up when the completion is sent, not
    // at the start.
    auto& receiver = box.add<TweenReceiver>();
    frames(120);  // -90 degrees
    EXPECT_NEAR(box.eulerAngles().z, 270, 1e-2f);
    frames(120);  // -180
    EXPECT_NEAR(box.eulerAngles().z, 180, 1e-2f);
    // 240 frames are already gone, so this stops at frame 1439, one short of the 1440 that make 24
    // s.
    frames(60 * 24 - 240 - 1);
    EXPECT_EQ(receiver.done, 0);
    frames(1);
    EXPECT_EQ(receiver.done, 1);
    EXPECT_NEAR(box.eulerAngles().z, 0, 1e-2f);
}

TEST_F(TweenTest, SpeedNotAboveZeroLeavesTheDurationWithAWarning) {
    box.localPosition = {0, 0, 0};
    world.tweens.start(
        {.target = box, .x = 1, .duration = 0.5f, .speed = 0.f, .ease = EaseCurve::Linear});
    // The warning comes from `start` itself, before a frame is run. The duration of 0.5 s then
    // applies, so 15 frames are halfway.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "tween of \"Box\": speed 0 is not above 0; the duration holds");
    frames(15);
    EXPECT_NEAR(box.localPosition.x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, DurationThatIsNoTimeEndsAtOnceWithAWarning) {
    // A negative duration and a NaN are both taken as zero length: each warns once, and both axes
    // are on their targets after a single frame.
    world.tweens.start({.target = box, .x = 1, .duration = -2});
    world.tweens.start({.target = box, .y = 1, .duration = std::nanf("")});
    EXPECT_EQ(problems.size(), 2u);
    frames(1);
    EXPECT_EQ(box.localPosition, Vec3(1, 1, 0));
}

TEST_F(TweenTest, ZeroLengthEndsInTheFrameItStarts) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {1, 2, 3};
    moveX(box, 5, 0);
    // y is already 2, so distance 0 at speed 1 gives a length of 0 s; it still completes, which
    // makes two completions with the move above.
    world.tweens.start({.target = box, .y = 2, .speed = 1, .onComplete = "Done"});  // already there
    frames(1);
    EXPECT_EQ(box.localPosition.x, 5.f);
    EXPECT_EQ(receiver.done, 2);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DelayTakesTheStartValuesWhenItEnds) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 0};
    TweenId id = world.tweens.start({.target = box,
                                     .x = 1,
                                     .duration = 1,
                                     .ease = EaseCurve::Linear,
                                     .delay = 0.5f,
                                     .onComplete = "Done"});
    frames(15);
    EXPECT_EQ(box.localPosition.x, 0.f);
    // `isRunning` is true during the delay, unlike `isTweening`, which turns true only once the
    // delay is over.
    EXPECT_TRUE(world.tweens.isRunning(id));
    box.localPosition.x = 0.4f;  // moved by something else while the tween waits
    // The first 15 frames finish the delay, and the start is read then as 0.4. The next 30 are
    // half the duration: 0.4 + 0.6 / 2 = 0.7. A start read when the tween was requested would give
    // 0.5.
    frames(15 + 30);
    EXPECT_NEAR(box.localPosition.x, 0.7f, 1e-4f);
    frames(29);
    EXPECT_EQ(receiver.done, 0);
    frames(1);
    EXPECT_EQ(receiver.done, 1);
    EXPECT_EQ(box.localPosition.x, 1.f);
}

TEST_F(TweenTest, TweensOnDifferentAxesOfOneObjectCompose) {
    box.localPosition = {0, 0, 7};
    moveX(box, 1, 1);
    world.tweens.start({.target = box, .y = 2, .duration = 2, .ease = EaseCurve::Linear});
    world.tweens.start({.kind = TweenKind::Scale,
                        .target = box,
                        .x = 3,
                        .duration = 1,
                        .ease = EaseCurve::Linear});
    world.tweens.start({.kind = TweenKind::Rotate,
                        .target = box,
                        .z = 90,
                        .duration = 1,
                        .ease = EaseCurve::Linear});
    // Tweens count as active as soon as they are started, before their first update.
    EXPECT_EQ(world.tweens.activeCount(), 4u);
    // After 0.5 s the y tween is a quarter through its 2 s, so 0.5 of 2; scale is halfway from 1
    // to 3, and the angle halfway to 90.
    frames(30);
    EXPECT_NEAR(box.localPosition.x, 0.5f, 1e-4f);
    EXPECT_NEAR(box.localPosition.y, 0.5f, 1e-4f);
    EXPECT_NEAR(box.localScale.x, 2, 1e-4f);
    EXPECT_NEAR(box.eulerAngles().z, 45, 1e-2f);
    frames(30);
    EXPECT_EQ(box.localPosition, Vec3(1, 1, 7));
    EXPECT_EQ(box.localScale, Vec3(3, 1, 1));
    frames(60);
    EXPECT_EQ(box.localPosition, Vec3(1, 2, 7));
}

TEST_F(TweenTest, UntweenedAxesKeepWhatOthersWriteEachFrame) {
    box.localPosition = {0, 0, 0};
    moveX(box, 1, 1);
    frames(30);
    // Written from outside while x is being tweened. The tween may write back only the axes it was
    // given, or this 5 would be lost.
    box.localPosition.y = 5;
    frames(30);
    EXPECT_EQ(box.localPosition, Vec3(1, 5, 0));
}

TEST_F(TweenTest, WorldAndLocalSpaceUnderATurnedParent) {
    SceneObject& parent = world.create("Parent");
    parent.localPosition = {10, 0, 0};
    parent.setLocalEulerAngles({0, 0, 90});
    SceneObject& inWorld = world.create("InWorld", &parent);
    SceneObject& inLocal = world.create("InLocal", &parent);
    // The parent's quarter turn maps the child's local x onto world y, which is why 1 along x ends
    // up as y = 1.
    inWorld.localPosition = inLocal.localPosition = {1, 0, 0};  // world (10, 1, 0)

    world.tweens.start({.target = inWorld, .x = 12, .duration = 1});
    world.tweens.start({.target = inLocal, .x = 3, .space = Space::Local, .duration = 1});
    frames(30);
    // After this the world target x = 12 with y = 3 corresponds to local (1, -2, 0): tweening one
    // world axis can change a different local one.
    parent.localPosition.y = 2;  // a world-space tween still lands on its world target
    frames(30);
    Vec3 w = inWorld.position();
    EXPECT_NEAR(w.x, 12, 1e-4f);
    EXPECT_NEAR(w.y, 3, 1e-4f);  // its untweened world y follows the parent
    EXPECT_EQ(inLocal.localPosition, Vec3(3, 0, 0));
    // Local x = 3 under the turned parent, now at y = 2, gives world y = 2 + 3.
    EXPECT_NEAR(inLocal.position().y, 5, 1e-4f);
}

TEST_F(TweenTest, RotationInWorldAndLocalSpace) {
    SceneObject& parent = world.create("Parent");
    parent.setLocalEulerAngles({0, 0, 30});
    SceneObject& inWorld = world.create("InWorld", &parent);
    SceneObject& inLocal = world.create("InLocal", &parent);
    world.tweens.start({.kind = TweenKind::Rotate, .target = inWorld, .z = 90, .duration = 1});
    world.tweens.start({.kind = TweenKind::Rotate,
                        .target = inLocal,
                        .z = 10,
                        .space = Space::Local,
                        .duration = 1});
    frames(60);
    EXPECT_NEAR(inWorld.eulerAngles().z, 90, 1e-3f);
    // The parent contributes 30 degrees, so world 90 is local 60; the other child's local 10 is
    // world 40 for the same reason.
    EXPECT_NEAR(inWorld.localEulerAngles().z, 60, 1e-3f);
    EXPECT_NEAR(inLocal.localEulerAngles().z, 10, 1e-3f);
    EXPECT_NEAR(inLocal.eulerAngles().z, 40, 1e-3f);
}

TEST_F(TweenTest, RotationStartsFromTheAnglesReadBack) {
    // Turned to 15 degrees, a swing to -5 passes 5 on the way (not a turn through 180).
    box.setEulerAngles({0, 0, 15});
    // Halfway along the 20 degrees from 15 to -5 is 5. A target wrapped to 355 would pass 185
    // instead. At the end the angle reads back as 355, since -5 is reported as a positive angle.
    world.tweens.start({.kind = TweenKind::Rotate,
                        .target = box,
                        .z = -5,
                        .duration = 1,
                        .ease = EaseCurve::Linear});
    frames(30);
    EXPECT_NEAR(box.eulerAngles().z, 5, 1e-3f);
    frames(30);
    EXPECT_NEAR(box.eulerAngles().z, 355, 1e-3f);
}

TEST_F(TweenTest, RotationAboutYThroughAQuarterTurnKeepsTheOtherAxes) {
    // About y = 90 the angles read back from a rotation are ill-conditioned, and past
    // it they come back as (x + 180, 180 - y, z + 180); the tween turns about y alone,
    // and keeps a turn about z that something else makes on the way.
    box.setLocalEulerAngles({20, 0, 30});
    world.tweens.start({.kind = TweenKind::Rotate,
                        .target = box,
                        .y = 200,
                        .space = Space::Local,
                        .duration = 2,
                        .ease = EaseCurve::Linear});
    float z = 30;
    for (int frame = 1; frame <= 120; ++frame) {
        frames(1);
        Quat expected = quatFromEuler({20, 200.f * frame / 120, z});
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        ASSERT_NEAR(std::abs(glm::dot(box.localRotation, expected)), 1, 1e-6f) << "frame " << frame;
        // Frame 90 is where the tween itself has y = 150, so only z changes, for the object and
        // for the expectation from the next frame on. By the rule above, (20, 150, 60) may read
        // back as (200, 30, 240), so the tween can't rely on the angles it reads.
        if (frame == 90) box.setLocalEulerAngles({20, 150, z = 60});
    }
}

TEST_F(TweenTest, ScaleIsAlwaysTheObjectsOwnScale) {
    SceneObject& parent = world.create("Parent");
    parent.localScale = {2, 2, 2};
    SceneObject& child = world.create("Child", &parent);
    // No space is given, yet the target is the local scale: the parent's factor of 2 is not
    // divided out, and the child's overall scale becomes 1.96.
    world.tweens.start({.kind = TweenKind::Scale, .target = child, .x = 0.98f, .duration = 0.5f});
    frames(30);
    EXPECT_EQ(child.localScale, Vec3(0.98f, 1, 1));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 0};
    moveX(box, 1, 1);
    frames(30);
    world.clock.setTimeScale(0);
    // Five seconds of frames with no game time: the tween neither advances nor ends, and needs the
    // remaining 30 frames after the scale is back at 1.
    frames(300);
    EXPECT_NEAR(box.localPosition.x, 0.5f, 1e-4f);
    EXPECT_EQ(receiver.done, 0);
    world.clock.setTimeScale(1);
    frames(30);
    EXPECT_EQ(receiver.done, 1);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    SceneObject& other = world.create("Other");
    auto& receiver = other.add<TweenReceiver>();
    TweenId id = world.tweens.start(
        {.target = box, .x = 1, .duration = 1, .onComplete = "Done", .onCompleteTarget = other});
    world.tweens.start({.target = box, .y = 1, .duration = 1, .loop = LoopKind::PingPong});
    frames(10);
    // The completion target is still alive, but the tween goes with its tweened object: no
    // completion and no log line, and the endless PingPong is dropped as well.
    world.destroy(box);
    frames(1);
    EXPECT_FALSE(world.tweens.isRunning(id));
    EXPECT_EQ(world.tweens.activeCount(), 0u);
    frames(60);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_TRUE(problems.empty());
}

TEST_F(TweenTest, DestroyedCompletionTargetGetsNothingAndNothingBreaks) {
    SceneObject& other = world.create("Other");
    other.add<TweenReceiver>();
    auto& onTweened = box.add<TweenReceiver>();
    world.tweens.start(
        {.target = box, .x = 1, .duration = 1, .onComplete = "Done", .onCompleteTarget = other});
    // Only the receiver is gone, so the tween runs on to its target.
    world.destroy(other);
    frames(60);
    EXPECT_EQ(box.localPosition.x, 1.f);
    EXPECT_EQ(onTweened.done, 0);  // not sent to the tweened object instead
}

TEST_F(TweenTest, CancelStopsWhereItIsWithoutCompletion) {
    auto& receiver = box.add<TweenReceiver>();
    SceneObject& other = world.create("Other");
    box.localPosition = other.localPosition = {0, 0, 0};
    TweenId x = moveX(box, 1, 1);
    // Same target and length as the first, so x is 0.5 after 30 frames whichever of the two writes
    // last.
    moveX(box, 1, 1);  // a second one on the same object
    world.tweens.start({.target = box, .y = 1, .duration = 1});
    TweenId onOther = moveX(other, 1, 1);
    frames(30);
    world.tweens.cancel(x);
    // Takes the two tweens left on the box and leaves those of `other`, which goes on to its end
    // and is then no longer running by itself.
    world.tweens.cancelAll(box);
    frames(60);
    EXPECT_NEAR(box.localPosition.x, 0.5f, 1e-4f);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_FALSE(world.tweens.isRunning(x));
    EXPECT_EQ(other.localPosition.x, 1.f);
    EXPECT_FALSE(world.tweens.isRunning(onOther));
}

TEST_F(TweenTest, TweensStartedByACompletionBeginInTheNextUpdate) {
    auto& receiver = box.add<TweenReceiver>();
    box.localPosition = {0, 0, 0};
    long secondEnd = -1;
    receiver.then = [&] {
        // Only the first completion starts a tween; the second, sent by that new tween, records
        // its frame.
        if (receiver.done == 1)
            moveX(box, 2, 0);  // would land at once if it ran in the same update
        else
            secondEnd = world.clock.frameCount();
    };
    moveX(box, 1, 1);
    frames(60);
    EXPECT_EQ(box.localPosition.x, 1.f);
    // The new tween is registered but untouched in frame 60. Its zero length makes it land and
    // complete in frame 61.
    EXPECT_EQ(world.tweens.activeCount(), 1u);
    frames(1);
    EXPECT_EQ(box.localPosition.x, 2.f);
    EXPECT_EQ(secondEnd, 61);
}

TEST_F(TweenTest, AChainOfTweensKeepsTheTimeOfItsParts) {
    // Each tween starts in its predecessor's completion and takes its begin from the clock then.
    auto& receiver = box.add<TweenReceiver>();
    receiver.then = [&] {
        // Targets are 2 and then 3, and the third completion ends the chain.
        if (receiver.done < 3) moveX(box, static_cast<float>(receiver.done + 1), 1);
    };
    moveX(box, 1, 1);
    // Three tweens of 1 s must end at frame 180. Though a new tween is first updated one frame
    // later, its time counts from the completion; counting from that update would lose a frame per
    // link and end at 182.
    frames(179);
    EXPECT_EQ(receiver.done, 2);
    frames(1);
    EXPECT_EQ(receiver.done, 3);
    EXPECT_EQ(box.localPosition.x, 3.f);
}

TEST_F(TweenTest, CancelInACompletionStopsAnotherEndingInTheSameFrame) {
    SceneObject& other = world.create("Other");
    auto& first = box.add<TweenReceiver>();
    auto& second = other.add<TweenReceiver>();
    // Both tweens are due in frame 60. The box's was started first and completes first, so its
    // reaction can still withdraw the other's completion.
    first.then = [&] { world.tweens.cancelAll(other); };
    moveX(box, 1, 1);
    moveX(other, 1, 1);
    frames(60);
    EXPECT_EQ(first.done, 1);
    EXPECT_EQ(second.done, 0);
}

TEST_F(TweenTest, EmptyTargetThrowsAndStartsNothing) {
    SceneObject& gone = world.create("Gone");
    Ref<SceneObject> ref(gone);
    world.destroy(gone);
    frames(1);
    // The fault is raised by `start` itself, to the caller, and leaves no half-registered tween
    // behind.
    EXPECT_THROW(world.tweens.start({.target = ref, .x = 1}), EmptyReference);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ClearDropsEverything) {
    auto& receiver = box.add<TweenReceiver>();
    moveX(box, 1, 1);
    // Called before the first frame, so it has to drop tweens that were never updated too, without
    // sending their completions.
    world.tweens.clear();
    frames(60);
    EXPECT_EQ(receiver.done, 0);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}
