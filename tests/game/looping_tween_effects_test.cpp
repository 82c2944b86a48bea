// The seven looping tween effects: their figures, traced over time from a
// given starting pose, and how each ends (ping-pong, restart, or stop).
#include "game/effects/looping_tween_effects.hpp"

#include <cmath>
#include <functional>

#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

struct Sample {
    float seconds;  // after the start hook's frame
    eng::Vec3 value;
};

struct Case {
    const char* name;
    std::function<void(eng::SceneObject&)> pose;    // before the scene starts
    std::function<void(eng::SceneObject&)> attach;  // adds the effect
    std::function<eng::Vec3(const eng::SceneObject&)> read;
    bool angle;  // compare z modulo 360
    std::vector<Sample> samples;
};

template <class Effect>
void attach(eng::SceneObject& o) {
    o.add<Effect>();
}

eng::Vec3 scaleOf(const eng::SceneObject& o) { return o.localScale; }
eng::Vec3 positionOf(const eng::SceneObject& o) { return o.position(); }
eng::Vec3 angleOf(const eng::SceneObject& o) { return {0, 0, o.localEulerAngles().z}; }

void at(eng::Vec3 p, eng::SceneObject& o) { o.localPosition = p; }
void turned(float degrees, eng::SceneObject& o) { o.setLocalEulerAngles({0, 0, degrees}); }
void scaled(eng::Vec3 s, eng::SceneObject& o) { o.localScale = s; }

float angleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

class LoopingTweenEffectsTest : public GameTest {};

TEST_F(LoopingTweenEffectsTest, EachEffectTracesItsFiguresFromTheStartingPose) {
    const float sineQuarter = std::sin(3.14159265f / 4);  // ease-out-sine half way through a run
    const Case cases[] = {
        // 0.02 of scale at 0.1 a second: 0.2 s each way.
        {"ArrowEffect",
         [](auto& o) {
             scaled({1, 1, 1}, o);
         },
         attach<ArrowEffect>,
         scaleOf,
         false,
         {{0, {1, 1, 1}},
          {0.1f, {0.99f, 1, 1}},
          {0.2f, {0.98f, 1, 1}},
          {0.3f, {0.99f, 1, 1}},
          {0.4f, {1, 1, 1}},
          {0.6f, {0.98f, 1, 1}}}},
        // The target's depth is 0, whatever the arrow's depth.
        {"DownArrowEffect",
         [](auto& o) {
             at({2, 3, 5}, o);
         },
         attach<DownArrowEffect>,
         positionOf,
         false,
         {{0, {2, 3, 5}},
          {0.25f, {2, 3 - 0.2f * sineQuarter, 5 - 5 * sineQuarter}},
          {0.5f, {2, 2.8f, 0}},
          {1, {2, 3, 5}},
          {1.5f, {2, 2.8f, 0}}}},
        {"LeftArrowEffect",
         [](auto& o) {
             at({2, 3, 5}, o);
         },
         attach<LeftArrowEffect>,
         positionOf,
         false,
         {{0, {2, 3, 5}}, {0.5f, {2.2f, 3, 0}}, {1, {2, 3, 5}}, {1.5f, {2.2f, 3, 0}}}},
        // Tilted from 10 to 15, then between 15 and -5 at 45 a second (4/9 s each way).
        {"ButtonEffect",
         [](auto& o) { turned(10, o); },
         attach<ButtonEffect>,
         angleOf,
         true,
         {{0, {0, 0, 15}}, {0.25f, {0, 0, 3.75f}}, {0.5f, {0, 0, -2.5f}}, {1, {0, 0, 10}}}},
        // The target is an absolute scale; z keeps its value.
        {"ScaleBtnEffect",
         [](auto& o) {
             scaled({2, 2, 2}, o);
         },
         attach<ScaleBtnEffect>,
         scaleOf,
         false,
         {{0, {2, 2, 2}}, {0.5f, {1.1f, 1.1f, 2}}, {1, {2, 2, 2}}, {1.5f, {1.1f, 1.1f, 2}}}},
        // 1080 degrees at 45 a second is 24 s; then it starts again from 0 (not back up).
        {"LoopRotate",
         [](auto& o) { turned(0, o); },
         attach<LoopRotate>,
         angleOf,
         true,
         {{0, {0, 0, 0}},
          {6, {0, 0, -270}},
          {12, {0, 0, -540}},
          {30, {0, 0, -270}},
          {31, {0, 0, -315}}}},
        // From 5 to -15000 at 20 a second is 750.25 s; then it stands still.
        {"Rotation",
         [](auto& o) { turned(0, o); },
         attach<Rotation>,
         angleOf,
         true,
         {{0, {0, 0, 5}}, {10, {0, 0, -195}}, {750.25f, {0, 0, -15000}}, {800, {0, 0, -15000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* o = nullptr;
        openScene(2, [&] {
            o = &object("Thing");
            c.pose(*o);
            c.attach(*o);
        });
        frames(1);  // the start hook's frame
        int done = 0;
        for (const Sample& s : c.samples) {
            int frame = static_cast<int>(std::lround(s.seconds * 60));
            frames(frame - done);
            done = frame;
            eng::Vec3 v = c.read(*o);
            if (c.angle)
                EXPECT_LE(angleGap(v.z, s.value.z), 0.05f) << "at " << s.seconds << " s: " << v.z;
            else
                EXPECT_TRUE(near3(v, s.value)) << "at " << s.seconds << " s";
        }
        EXPECT_EQ(world.tweens.activeCount(), std::string_view(c.name) == "Rotation" ? 0u : 1u)
            << "one tween, and only Rotation's ends";
    }
}

// Once started, the motion is the tween's alone: the behaviour can go and it runs on.
TEST_F(LoopingTweenEffectsTest, TheMotionRunsOnWithoutItsBehaviour) {
    eng::SceneObject* o = nullptr;
    LoopRotate* spin = nullptr;
    openScene(2, [&] {
        o = &object("Sun");
        spin = &o->add<LoopRotate>();
    });
    frames(1);
    world.destroy(*spin);
    seconds(2);
    EXPECT_LE(angleGap(angleOf(*o).z, -90), 0.05f);
}

}  // namespace
}  // namespace game_test
