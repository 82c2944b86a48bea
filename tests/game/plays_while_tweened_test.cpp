// PlaysWhileTweened: a sound that goes with an object's tweens, from start to
// end, and not with the player's dragging of it.
#include "game/effects/plays_while_tweened.hpp"

#include "game/input/drag.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::Drag;
using game::PlaysWhileTweened;

// The fixture keeps the sound and the thing it follows on separate objects: tool can be dragged,
// and the behaviour on the whoosh object watches it through mover. Tests move tool by tween or by
// pointer and read only isPlaying.
class PlaysWhileTweenedTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(3, [&] {
            tool = &object("Tool", {0, 0, 0});
            box(*tool, false);
            tool->add<Drag>();
            whoosh = &sound(object("Whoosh"));
            // A looping source does not run out by itself, so silence after a tween has to come
            // from the behaviour.
            whoosh->loop = true;
            whoosh->object().add<PlaysWhileTweened>().mover = tool;
        });
        frames(1);
    }

    eng::SceneObject* tool = nullptr;
    eng::AudioSource* whoosh = nullptr;
};

TEST_F(PlaysWhileTweenedTest, PlaysFromTheTweensStartToItsEndAndAgainForTheNext) {
    EXPECT_FALSE(whoosh->isPlaying());
    // The second run starts at 3, where the first ended, so both really move the tool. The waits
    // add up to over 1.2 s against a 1 s tween.
    for (float x : {3.f, -2.f}) {
        world.tweens.start(
            {.target = *tool, .x = x, .duration = 1, .ease = eng::EaseCurve::Linear});
        frames(2);
        EXPECT_TRUE(whoosh->isPlaying()) << "to " << x;
        seconds(0.5f);
        EXPECT_TRUE(whoosh->isPlaying()) << "to " << x << ", halfway";
        seconds(0.7f);
        EXPECT_FALSE(whoosh->isPlaying()) << "to " << x << ", arrived";
    }
}

TEST_F(PlaysWhileTweenedTest, SilentWhileDraggedAndWithoutAMover) {
    // The press lands on the tool's box at the origin, so the moves drag it with no tween running.
    press({0, 0});
    moveTo({1, 1});
    moveTo({2, 0});
    EXPECT_FALSE(whoosh->isPlaying());
    release();
    whoosh->object().get<PlaysWhileTweened>()->mover = nullptr;
    frames(2);
    EXPECT_FALSE(whoosh->isPlaying());
    EXPECT_FALSE(loggedFault());
}

}  // namespace
}  // namespace game_test
