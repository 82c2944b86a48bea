// The refusal sound of a drop that did not take: only when the object jumps
// back after a real drag, not for a tap, an object that cannot move yet, or a
// drop a target took.
#include "game/input/wrong_drop_cue.hpp"

#include "game/input/drag.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::Drag;
using game::WrongDropCue;

class WrongDropCueTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(3, [&] {
            refusal = &sound(object("Refusal"));
            held = &object("Brick", {0, 0, 0});
            box(*held, false);
            drag = &held->add<Drag>();
            held->add<WrongDropCue>().sound = refusal;
        });
    }
    // Presses on the brick, moves the pointer by `by` and lets go.
    void dragBy(eng::Vec2 by) {
        press({0, 0});
        moveTo(by * 0.5f);
        moveTo(by);
        release();
    }

    eng::AudioSource* refusal = nullptr;
    eng::SceneObject* held = nullptr;
    Drag* drag = nullptr;
};

TEST_F(WrongDropCueTest, AMovedObjectThatJumpsBackSaysNo) {
    dragBy({3, 1});
    EXPECT_TRUE(refusal->isPlaying());
    EXPECT_TRUE(near3(held->position(), {0, 0, 0})) << "it jumped back";
}

TEST_F(WrongDropCueTest, NoRefusalWhereTheDropWasNotRefused) {
    struct Case {
        const char* what;
        std::function<void()> whileHeld;  // after the drag has moved it, before the release
        eng::Vec2 by;
    };
    const Case cases[] = {
        {"a tap", [] {}, {0, 0}},
        {"a nudge shorter than the least distance", [] {}, {0.1f, 0.1f}},
        {"a target took it: its Drag went while it was held",
         [&] { world.destroy(*drag), frames(1); },
         {3, 1}},
        {"a target slides it on with a tween",
         [&] { world.tweens.start({.target = *held, .x = 5}), frames(1); },
         {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        press({0, 0});
        moveTo(c.by * 0.5f);
        moveTo(c.by);
        c.whileHeld();
        release();
        frames(1);
        EXPECT_FALSE(refusal->isPlaying());
    }
}

TEST_F(WrongDropCueTest, AnObjectThatCannotMoveYetSaysNothing) {
    world.destroy(*drag);  // as the sand and the bricks before their turn
    frames(1);
    dragBy({3, 1});
    EXPECT_FALSE(refusal->isPlaying());
    EXPECT_TRUE(near3(held->position(), {0, 0, 0}));
}

}  // namespace
}  // namespace game_test
