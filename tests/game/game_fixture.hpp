#pragma once
// A small world for behaviour tests: a scene list of six scenes (0 splash,
// 1 menu, 2 stage 1, 3 stage 2, 4 and 5 further stages) where the scene under
// test is built by the test and the others are empty; a camera at z = -10 with
// orthographic size 5; the pointer driven in world coordinates; the log kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/controls.hpp"
#include "game/input/drag.hpp"
#include "game/register_game.hpp"
#include "tests/log_capture.hpp"

namespace game_test {

inline constexpr float frameSeconds = 1.f / 60;

class GameTest : public ::testing::Test {
  protected:
    GameTest() {
        // The game's own content folder, for its build settings (links).
        eng::assets::setRoot(std::filesystem::path(LM_SOURCE_DIR) / "content");
        static const bool registered = (game::registerGame(), true);
        (void)registered;
    }
    ~GameTest() override { eng::assets::setRoot("content"); }

    // Loads build index `index` now, built by `build` (called with the camera already in place).
    void openScene(int index, std::function<void()> build) {
        std::vector<eng::SceneEntry> list;
        for (int i = 0; i < 6; ++i) {
            std::function<void()> content = i == index ? build : std::function<void()>([] {});
            // Each names one picture after itself, as its file would.
            list.push_back(
                {sceneNames[i],
                 [this, content](eng::SceneTree&, std::string&) {
                     addCamera();
                     content();
                     return true;
                 },
                 [name = sceneNames[i]] { return std::vector<std::string>{name + ".svg"}; }});
        }
        world.scenes.setList(std::move(list));
        ASSERT_TRUE(world.scenes.loadNow(index));
    }

    eng::SceneObject& object(const std::string& name, eng::Vec3 position = {0, 0, 0},
                             eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = world.create(name, parent);
        o.localPosition = position;
        return o;
    }
    // An object with a sprite of the given alpha.
    eng::SceneObject& spriteObject(const std::string& name, float alpha = 1,
                                   eng::SceneObject* parent = nullptr) {
        eng::SceneObject& o = object(name, {0, 0, 0}, parent);
        o.add<eng::Sprite>().color = {1, 1, 1, alpha};
        return o;
    }
    // A box collider of the given size; a trigger volume when trigger.
    static eng::Collider3D& box(eng::SceneObject& o, bool trigger, eng::Vec3 size = {1, 1, 1}) {
        auto& c = o.add<eng::Collider3D>();
        c.isTrigger = trigger;
        c.size = size;
        return c;
    }
    // A particle emitter that waits to be played.
    static eng::ParticleEmitter& emitter(eng::SceneObject& o) {
        auto& e = o.add<eng::ParticleEmitter>();
        e.playAtStart = false;
        return e;
    }
    // An audio source with a clip, silent until played.
    static eng::AudioSource& sound(eng::SceneObject& o) {
        auto& a = o.add<eng::AudioSource>();
        a.clip = "sounds/test.ogg";
        return a;
    }
    // A prompt arrow: the arrow at local position with its picture as first child.
    eng::SceneObject& arrow(const std::string& name, eng::Vec3 local = {0, 0, 10},
                            float alpha = 0) {
        eng::SceneObject& a = object(name, local);
        spriteObject("Picture", alpha, &a);
        return a;
    }
    // A Drag on o whose hint is the arrow (as the stage scenes give it).
    game::Drag& dragWithHint(eng::SceneObject& o, eng::SceneObject& arrow, eng::Vec2 onPress,
                             eng::Vec2 onRelease, bool enabled = true) {
        game::Drag& d = o.add<game::Drag>();
        d.hint = {&arrow, game::DragHint::WhileHeld::Points, onPress, onRelease};
        d.setEnabled(enabled);
        return d;
    }
    float arrowAlpha(const std::string& name) const {
        eng::SceneObject* a = world.findAny(name);
        EXPECT_NE(a, nullptr) << name;
        return a ? a->child(0).get<eng::Sprite>()->color.a : -1;
    }
    eng::Vec3 arrowLocal(const std::string& name) const {
        eng::SceneObject* a = world.findAny(name);
        EXPECT_NE(a, nullptr) << name;
        return a ? a->localPosition : eng::Vec3(NAN);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(frameSeconds);
    }
    // Runs the frames that make up these seconds of game time at 1/60 s.
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // Pointer in world coordinates (x, y), through the main camera.
    void pointer(eng::Vec2 world_xy, bool down) {
        eng::Camera* cam = world.mainCamera();
        eng::Vec3 s = cam->worldToScreen({world_xy.x, world_xy.y, 0}, world.input.screenSize());
        world.input.setPointer({s.x, s.y}, down);
    }
    void press(eng::Vec2 at) { pointer(at, true), frames(1); }
    void moveTo(eng::Vec2 at) { pointer(at, true), frames(1); }
    void release() { world.input.setPointer(world.input.pointerPosition(), false), frames(1); }
    // Presses and releases at the same place, as a player taps a control.
    void tap(eng::Vec2 at) { press(at), release(); }
    // A control at `at` whose click calls method of behaviour on target, pressed through a box
    // collider.
    eng::SceneObject& control(const std::string& name, eng::Vec3 at, eng::SceneObject& target,
                              const std::string& behaviour, const std::string& method) {
        eng::SceneObject& o = object(name, at);
        box(o, false);
        o.add<eng::Button>().onClick.push_back(
            {eng::Binding::Action::Call, &target, behaviour, method, {}});
        return o;
    }

    // Calls a method by name through the registry (as controls, delayed calls and tweens do).
    void call(eng::Behaviour& b, const std::string& method, const eng::CallArg& arg = {}) {
        EXPECT_TRUE(world.call(b, method, arg)) << "no method " << method;
    }

    int logCount(const std::string& line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }
    bool loggedFault() const {
        return std::any_of(log.begin(), log.end(),
                           [](const std::string& l) { return l.rfind("fault in ", 0) == 0; });
    }
    // Runs one frame and gives the build index active after it (a load requested before shows).
    int indexAfterFrame() {
        frames(1);
        return world.scenes.activeIndex();
    }

    eng::World world;
    test_support::LogCapture logCapture;
    std::vector<std::string>& log = logCapture.lines;  // every line logged during the test
    // The names of the six scenes; a test may rename one before openScene.
    std::vector<std::string> sceneNames = {"Scene0", "MainMenu", "Scene2",
                                           "Scene3", "Scene4",   "Scene5"};

  private:
    void addCamera() {
        eng::SceneObject& cam = object("Main Camera", {0, 0, -10});
        cam.add<eng::Camera>().orthographicSize = 5;
    }
};

// Compares vectors within a tolerance, axis by axis.
inline ::testing::AssertionResult near3(eng::Vec3 actual, eng::Vec3 expected,
                                        float tolerance = 1e-3f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure()
                   << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != ("
                   << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace game_test
