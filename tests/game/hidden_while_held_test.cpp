// HiddenWhileHeld: the faint hint of a draggable object is out of sight from the
// press to the release of the real one, and back as faint as it was after.
#include "game/effects/hidden_while_held.hpp"

#include "game/input/drag.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::Drag;
using game::HiddenWhileHeld;

class HiddenWhileHeldTest : public GameTest {
  protected:
    // A draggable tool at (1, 1) and its hint at 0.45 alpha, elsewhere on screen.
    void open(bool draggable) {
        openScene(3, [&] {
            tool = &object("Tool", {1, 1, 0});
            box(*tool, false);
            if (draggable) tool->add<Drag>();
            hint = &spriteObject("Hint");
            hint->setPosition({-3, -1, 0});
            hint->get<eng::Sprite>()->color = {1, 1, 1, 0.45f};
            hint->add<HiddenWhileHeld>().holder = tool;
        });
        frames(1);
    }
    float hintAlpha() const { return hint->get<eng::Sprite>()->color.a; }

    eng::SceneObject* tool = nullptr;
    eng::SceneObject* hint = nullptr;
};

TEST_F(HiddenWhileHeldTest, HidesFromPressToReleaseAndComesBackAsFaintAsItWas) {
    open(true);
    EXPECT_FLOAT_EQ(hintAlpha(), 0.45f);
    for (int round = 0; round < 2; ++round) {
        press({1, 1});
        EXPECT_FLOAT_EQ(hintAlpha(), 0) << "round " << round;
        moveTo({-1, 0});
        EXPECT_FLOAT_EQ(hintAlpha(), 0) << "round " << round << ": dragged";
        release();
        EXPECT_FLOAT_EQ(hintAlpha(), 0.45f) << "round " << round << ": let go";
    }
    EXPECT_FALSE(loggedFault());
}

TEST_F(HiddenWhileHeldTest, StaysWhenTheHolderCannotBeHeld) {
    open(false);
    press({1, 1});
    EXPECT_FLOAT_EQ(hintAlpha(), 0.45f);
    release();
    hint->get<HiddenWhileHeld>()->holder = nullptr;
    frames(1);
    EXPECT_FLOAT_EQ(hintAlpha(), 0.45f);
    EXPECT_FALSE(loggedFault());
}

}  // namespace
}  // namespace game_test
