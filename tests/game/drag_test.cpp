// Drag: following the pointer, jumping back on release, and the prompt arrows.
#include "game/input/drag.hpp"

#include "engine/animation/animation.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::Drag;

// Drag is handed no pointers to the arrows in these tests, so it has to find them by exactly these
// names.
const char* const arrowNames[] = {"ArrowPoint", "ArrowPoint (1)", "ArrowPoint (2)",
                                  "ArrowPoint (3)", "ArrowPoint (4)"};
// No row of the table moves an arrow to this place, so any move shows. Moves change x and y only
// and keep the depth of 10.
constexpr eng::Vec3 arrowRest{5, 5, 10};
// Halfway between hidden and opaque, so that both hiding and showing an arrow would be noticed.
constexpr float arrowRestAlpha = 0.5f;

class DragTest : public GameTest {
  protected:
    // A draggable object at `at` with a 1 x 1 box collider, and the five arrows at
    // rest; the drag's hint is the named arrow (none: no hint).
    void openStage(int index, const std::string& name, const char* hintArrow = nullptr,
                   eng::Vec2 onPress = {}, eng::Vec2 onRelease = {}, eng::Vec3 at = {1, 1, 3}) {
        openScene(index, [=, this] {
            eng::SceneObject* hinted = nullptr;
            for (const char* a : arrowNames) {
                eng::SceneObject& made = arrow(a, arrowRest, arrowRestAlpha);
                if (hintArrow && std::string(a) == hintArrow) hinted = &made;
            }
            held = &object(name, at);
            box(*held, false);
            drag = hinted ? &dragWithHint(*held, *hinted, onPress, onRelease) : &held->add<Drag>();
        });
    }
    eng::SceneObject* held = nullptr;
    Drag* drag = nullptr;
};

TEST_F(DragTest, HeldObjectKeepsItsDistanceToThePointerAtDepthZeroAndJumpsBackOnRelease) {
    openStage(4, "Box");
    press({1.2f, 1.1f});
    EXPECT_TRUE(near3(drag->startPos, {1, 1, 3}));
    moveTo({3, 2});
    EXPECT_TRUE(near3(held->position(), {2.8f, 1.9f, 0}));
    moveTo({-2, -1});
    EXPECT_TRUE(near3(held->position(), {-2.2f, -1.1f, 0}));
    world.input.setCursorVisible(false);
    release();
    EXPECT_TRUE(near3(held->position(), {1, 1, 3}));  // z included
    EXPECT_TRUE(world.input.cursorVisible());
}

// Which arrow moves, and where, is the dragged object's data: not its name, nor
// the scene's build index.
TEST_F(DragTest, TheHintArrowPointsWhereTheDraggedObjectsDataSays) {
    struct Case {
        int index;
        const char* name;
        const char* arrow;  // nullptr: no hint, no arrow moves
        eng::Vec2 onPress, onRelease;
    };
    const Case cases[] = {
        {2, "Frame", "ArrowPoint", {-0.28f, -1.07f}, {-0.28f, 1.2f}},
        {3, "sandpart", "ArrowPoint (1)", {-0.38f, -0.71f}, {-2.86f, -0.18f}},
        {3, "brick1", "ArrowPoint (4)", {-0.248f, 2.468f}, {-0.86f, 1.658f}},
        {4, "Anything", "ArrowPoint (3)", {1, 2}, {3, 4}},  // any scene, any object
        {2, "Frame", nullptr, {}, {}},                      // the name alone moves nothing
        {3, "brick1", nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on build index " + std::to_string(c.index));
        openStage(c.index, c.name, c.arrow, c.onPress, c.onRelease);
        auto expectArrows = [&](eng::Vec2 moved) {
            for (const char* a : arrowNames) {
                bool isMoved = c.arrow && std::string(a) == c.arrow;
                EXPECT_TRUE(near3(arrowLocal(a), isMoved ? eng::Vec3(moved, 10) : arrowRest)) << a;
                EXPECT_FLOAT_EQ(arrowAlpha(a), arrowRestAlpha) << a;
            }
        };
        press({1, 1});
        expectArrows(c.onPress);
        release();
        expectArrows(c.onRelease);
        EXPECT_TRUE(near3(held->position(), {1, 1, 3}));
    }
    EXPECT_FALSE(loggedFault());
}

TEST_F(DragTest, AHidingHintHidesItsArrowWhileHeldAndTheAnimationGoesForGoodOnRelease) {
    eng::SceneObject* anim = nullptr;
    openScene(2, [&] {
        eng::SceneObject& hint = arrow("ArrowPoint (2)", arrowRest, 1);
        anim = &spriteObject("GarmalaAnim");
        anim->add<eng::Animation>();
        eng::SceneObject& tool = object("Tool", {1, 1, 0});
        box(tool, false);
        Drag& d = tool.add<Drag>();
        d.GamrmalaAnim = anim;
        d.hint = {&hint, game::DragHint::WhileHeld::Hides};
    });
    press({1, 1});
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (2)"), 0);
    EXPECT_TRUE(anim->activeSelf());
    release();
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (2)"), 1);
    EXPECT_EQ(anim->get<eng::Sprite>()->color, (eng::Color{0, 0, 0, 0}));
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_FALSE(anim->get<eng::Animation>()->enabled());
    press({1, 1});
    release();
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_FALSE(loggedFault());
}

TEST_F(DragTest, DestroyedArrowIsSkippedAndThePressStillRecordsStartAndOffset) {
    openStage(3, "sandpart", "ArrowPoint (1)", {-0.38f, -0.71f}, {-2.86f, -0.18f}, {1, 1, 0});
    world.destroy(*world.find("ArrowPoint (1)"));
    frames(1);
    press({1.5f, 1});
    EXPECT_TRUE(near3(drag->startPos, {1, 1, 0}));
    moveTo({0.5f, 0});
    EXPECT_TRUE(near3(held->position(), {0, 0, 0}));
    release();
    EXPECT_TRUE(near3(held->position(), {1, 1, 0}));
    EXPECT_FALSE(loggedFault());
}

TEST_F(DragTest, NotificationsCallSubscribersInOrderAndTakeNewOnesFromTheNextTime) {
    openStage(4, "Box");
    std::vector<std::string> calls;
    // The value returned by subscribe is what unsubscribe needs later.
    auto first = drag->ActionDownEvent.subscribe([&] { calls.push_back("down 1"); });
    drag->ActionDownEvent.subscribe([&] {
        calls.push_back("down 2");
        // The size is 2 only during the first press, after both lines are written. The subscriber
        // added here is not called in that round. In the second press the list holds one line at
        // this point, so no further one is added.
        if (calls.size() == 2) drag->ActionDownEvent.subscribe([&] { calls.push_back("down 3"); });
    });
    drag->ActionMoveEvent.subscribe([&] { calls.push_back("move"); });
    drag->ActionUpEvent.subscribe([&] { calls.push_back("up"); });
    press({1, 1});
    moveTo({2, 2});
    release();
    EXPECT_EQ(calls, (std::vector<std::string>{"down 1", "down 2", "move", "up"}));
    calls.clear();
    drag->ActionDownEvent.unsubscribe(first);
    press({1, 1});
    EXPECT_EQ(calls, (std::vector<std::string>{"down 2", "down 3"}));
}

TEST_F(DragTest, ObjectWithoutDragIsNotMoved) {
    eng::SceneObject* sand = nullptr;
    openScene(3, [&] {
        sand = &object("sandpart", {1, 1, 0});
        box(*sand, false);
    });
    // The name, place and stage match a row of the arrow table, but without the behaviour the
    // object has to ignore the pointer.
    press({1, 1});
    moveTo({3, 3});
    release();
    EXPECT_TRUE(near3(sand->position(), {1, 1, 0}));
}

}  // namespace
}  // namespace game_test
