// BlinkEffect's random flicker and SlideEffect's one-shot turn.
#include <cmath>

#include "engine/core/random.hpp"
#include "game/effects/blink_effect.hpp"
#include "game/effects/slide_effect.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Both are white and differ only in alpha, so comparing with them also shows that a sprite's tint
// was dropped.
const eng::Color hidden{1, 1, 1, 0}, shown{1, 1, 1, 1};

class BlinkSlideEffectsBlink : public GameTest {
  protected:
    eng::SceneObject& blinking(const std::string& name, eng::Color tint) {
        eng::SceneObject& o = spriteObject(name);
        o.get<eng::Sprite>()->color = tint;
        o.add<BlinkEffect>();
        return o;
    }
    static eng::Color colour(const eng::SceneObject& o) { return o.get<eng::Sprite>()->color; }
};

TEST_F(BlinkSlideEffectsBlink, TintedSpriteStartsHiddenThenAlternatesInWhiteForTheDrawnWaits) {
    eng::random::seed(7);
    eng::SceneObject* star = nullptr;
    openScene(2, [&] { star = &blinking("Star", {1, 0, 0, 1}); });
    frames(1);
    EXPECT_EQ(colour(*star), hidden) << "hidden from its first frame, and white";

    auto& blink = *star->get<BlinkEffect>();
    float wait = blink.time;
    int since = 0, switches = 0;
    for (int f = 0; f < 600; ++f) {
        eng::Color before = colour(*star);
        frames(1);
        ++since;
        eng::Color now = colour(*star);
        ASSERT_TRUE(now == hidden || now == shown) << "frame " << f;
        if (now == before) continue;
        // A wait of w seconds ends in the first frame at or after w: ceil(w * 60) frames, at
        // least 1.
        EXPECT_EQ(since, std::max(1, static_cast<int>(std::ceil(wait * 60 - 1e-3f))))
            << "wait " << wait;
        EXPECT_GE(blink.time, 0.f);
        EXPECT_LE(blink.time, 1.f);
        wait = blink.time;
        since = 0;
        ++switches;
    }
    EXPECT_GE(switches, 10) << "10 s of waits of 0.5 s on average";
}

TEST_F(BlinkSlideEffectsBlink, TwoSpritesBlinkEachWithItsOwnWaits) {
    eng::SceneObject *a = nullptr, *b = nullptr;
    openScene(2, [&] {
        a = &blinking("A", shown);
        b = &blinking("B", shown);
    });
    int differ = 0;
    for (int f = 0; f < 300; ++f) {
        frames(1);
        if (!(colour(*a) == colour(*b))) ++differ;
    }
    EXPECT_GT(differ, 30);
}

TEST_F(BlinkSlideEffectsBlink, FrozenTimeHoldsTheBlinkWhereItIs) {
    eng::SceneObject* star = nullptr;
    openScene(2, [&] { star = &blinking("Star", shown); });
    seconds(1.3f);
    world.clock.setTimeScale(0);
    eng::Color held = colour(*star);
    for (int f = 0; f < 180; ++f) {
        frames(1);
        ASSERT_EQ(colour(*star), held);
    }
}

TEST_F(BlinkSlideEffectsBlink, ObjectWithoutSpriteFaultsWithoutHarm) {
    openScene(2, [&] { object("NoPicture").add<BlinkEffect>(); });
    seconds(1);
    EXPECT_EQ(
        logCount("fault in BlinkEffect.routine on \"NoPicture\": \"NoPicture\" has no Sprite"), 1)
        << ::testing::PrintToString(log);
}

class BlinkSlideEffectsSlide : public GameTest {
  protected:
    // The flag is static and outlives a test, and some of the tests below leave it false, so each
    // one starts from true.
    void SetUp() override { SlideEffect::isSlideEffectDone = true; }
    SlideEffect& slideOn(const std::string& name) {
        SlideEffect* s = nullptr;
        openScene(2, [&] { s = &object(name).add<SlideEffect>(); });
        // Lets the start hook run first, so that a routine started by the test is the only one in
        // play.
        frames(1);
        return *s;
    }
    static float zAngle(const eng::SceneObject& o) { return o.localEulerAngles().z; }
};

TEST_F(BlinkSlideEffectsSlide, ConstructorStoresItsFiguresAndTheStartHookLeavesItIdle) {
    SlideEffect made(30, 2, 10, "z");
    EXPECT_EQ(made.angle, 30);
    EXPECT_EQ(made.time, 2);
    EXPECT_EQ(made.speed, 10);
    EXPECT_EQ(made.axis, "z");

    SlideEffect* s = nullptr;
    openScene(2, [&] { s = &object("Sign").add<SlideEffect>(30, 2, 10, "z"); });
    seconds(5);
    EXPECT_EQ(s->object().get<SlideEffect>(), s);
    EXPECT_NEAR(zAngle(s->object()), 0, 1e-4);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
    EXPECT_EQ(world.tweens.activeCount(), 0u);
}

// The speed sets the turn's length (30 degrees at 10 a second: 3 s), longer than
// `time`: the behaviour is gone before the turn completes, so the flag stays false.
TEST_F(BlinkSlideEffectsSlide, SlideWaitsThenTurnsAndRemovesItselfTimeSecondsLater) {
    SlideEffect& slide = slideOn("Sign");
    eng::SceneObject& sign = slide.object();
    slide.startRoutine(slide.slideEffect(30, 2, 10, "z"));
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);

    frames(30);  // 0.5 s: the turn starts in this frame
    EXPECT_NEAR(zAngle(sign), 0, 1e-4);
    frames(1);
    EXPECT_LT(zAngle(sign), 0 + 30) << "turning";
    EXPECT_GT(zAngle(sign), 0);
    frames(118);  // 2.5 s less one frame after the start
    EXPECT_NE(sign.get<SlideEffect>(), nullptr);
    frames(1);
    EXPECT_EQ(sign.get<SlideEffect>(), nullptr) << "removed 2.5 s after the start";
    seconds(1.5f);
    EXPECT_NEAR(zAngle(sign), 30, 1e-3) << "the turn ends on its target all the same";
    EXPECT_FALSE(SlideEffect::isSlideEffectDone) << "its completion found no receiver";
}

TEST_F(BlinkSlideEffectsSlide, TurnOnlyTheNamedAxisAndReportCompletionWhileStillThere) {
    SlideEffect& slide = slideOn("Sign");
    eng::SceneObject& sign = slide.object();
    sign.setLocalEulerAngles({0, 0, 20});
    slide.startRoutine(slide.slideEffect(40, 2, 80, "x"));  // 0.5 s of turning
    seconds(0.9f);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
    seconds(0.2f);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
    EXPECT_TRUE(near3(sign.localEulerAngles(), {40, 0, 20}));
    EXPECT_NE(sign.get<SlideEffect>(), nullptr) << "still there until 2.5 s";
}

TEST_F(BlinkSlideEffectsSlide, OneFlagForEverySlideSetByTheFirstCompletion) {
    SlideEffect *first = nullptr, *second = nullptr;
    openScene(2, [&] {
        first = &object("A").add<SlideEffect>();
        second = &object("B").add<SlideEffect>();
    });
    frames(1);
    first->startRoutine(first->slideEffect(30, 3, 60, "z"));  // turns from 0.5 s to 1 s
    seconds(0.25f);
    second->startRoutine(second->slideEffect(30, 3, 15, "z"));  // turns from 0.75 s to 2.75 s
    seconds(0.7f);
    EXPECT_FALSE(SlideEffect::isSlideEffectDone);
    seconds(0.1f);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone)
        << "the first completion, with the second still turning";
    EXPECT_GT(world.tweens.activeCount(), 0u);
}

TEST_F(BlinkSlideEffectsSlide, UnknownAxisFaultsBeforeAnythingChanges) {
    SlideEffect& slide = slideOn("Sign");
    slide.startRoutine(slide.slideEffect(30, 2, 10, "w"));
    seconds(3);
    EXPECT_TRUE(SlideEffect::isSlideEffectDone);
    EXPECT_NE(slide.object().get<SlideEffect>(), nullptr);
    EXPECT_EQ(
        logCount(
            "fault in SlideEffect.routine on \"Sign\": axis \"w\" is not \"x\", \"y\" or \"z\""),
        1)
        << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace game_test
