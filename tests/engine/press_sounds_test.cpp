// The sounds of pressing, as audio's policy on what the pointer does; and the
// pointer on a scene tree of its own, with no world around it.
#include "engine/audio/press_sounds.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/ui/controls.hpp"
#include "tests/engine/engine_fixture.hpp"

namespace eng::test {
namespace {

// Screen point of a world point through a camera of orthographic size 5: 720 pixels for 10 units.
Vec2 screenOf(Vec2 world) { return {640 + world.x * 72, 360 - world.y * 72}; }

// A drag, to the pointer: it moves its object while held.
struct Carried : Behaviour {
    bool movesWithPointer() const override { return true; }
};

TEST(PressSounds, InputAndItsSoundsNeedOnlyATree) {
    SceneTree tree;
    SceneObject& cam = tree.create("Main Camera");
    cam.localPosition = {0, 0, -10};
    cam.add<Camera>();
    SceneObject& bell = tree.create("Bell");
    bell.add<Collider2D>();
    bell.add<Carried>();
    AudioSource& ring = bell.add<AudioSource>();
    ring.clip = "ring.wav";
    ring.loop = true;

    Input input(tree);
    PressSounds sounds;
    input.addListener(sounds);
    input.setPointer(screenOf({0, 0}), true);
    input.process();
    EXPECT_TRUE(ring.isPlaying());
    input.setPointer(screenOf({0, 0}), false);
    input.process();
    EXPECT_FALSE(ring.isPlaying()) << "a loop ends with the release";

    input.removeListener(sounds);
    input.setPointer(screenOf({0, 0}), true);
    input.process();
    EXPECT_FALSE(ring.isPlaying()) << "without the policy, a press is silent";
}

class PressSoundsOfControls : public EngineTest {};

TEST_F(PressSoundsOfControls, AControlSoundsWhenClickedBeforeItsBindingsRun) {
    camera();
    Probe& handler = probed("Handler");
    SceneObject& control = w.create("Go");
    auto& button = control.add<Button>();
    button.hitSize = {1, 1};
    button.onClick = {{Binding::Action::Call, handler.object(), "Probe", "Ping", {}}};
    AudioSource& click = control.add<AudioSource>();
    click.clip = "click.wav";
    bool soundingAtBinding = false;
    handler.actions["Ping"] = [&](Probe&) { soundingAtBinding = click.isPlaying(); };

    w.input.setPointer(screenOf({0, 0}), true);
    frames(1);
    EXPECT_FALSE(click.isPlaying()) << "a control sounds at its click, not at the press";
    w.input.setPointer(screenOf({0, 0}), false);
    frames(1);
    EXPECT_EQ(handler.count("Ping"), 1);
    EXPECT_TRUE(soundingAtBinding);
    EXPECT_TRUE(click.isPlaying());
}

}  // namespace
}  // namespace eng::test
