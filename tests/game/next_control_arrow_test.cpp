// The arrow of the control-only stages: it points at the newest control in
// view that can be clicked, follows it, keeps its picture in view, and hides
// when no control is there to press.
#include "game/input/next_control_arrow.hpp"

#include <cmath>

#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using game::NextControlArrow;

// The camera shows x -8.9..8.9 and y -5..5 at the default 1280x720.
class NextControlArrowTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(4, [&] {
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject& c = object("Control" + std::to_string(i), {-12, 2.f - 2 * i, 0});
                c.add<eng::Button>();
                controls.push_back(&c);
            }
            eng::SceneObject& a = arrow("NextArrow", {0, 0, 10}, 1);
            a.child(0).localPosition = {0, 0.625f, 0};
            a.child(0).get<eng::Sprite>()->size = {1, 1.25f};
            pointer = &a.add<NextControlArrow>();
            for (auto* c : controls) pointer->controls.push_back(c);
            pointer->offset = {1, 0};
        });
        frames(1);
    }
    void show(int i, eng::Vec2 at) { controls[i]->localPosition = {at.x, at.y, 0}; }
    eng::Vec3 tip() const { return world.findAny("NextArrow")->position(); }
    // Its turn about z in degrees, 0 to 360: 270 points left, 90 points right.
    float turn() const {
        return std::fmod(world.findAny("NextArrow")->localEulerAngles().z + 360, 360.f);
    }

    std::vector<eng::SceneObject*> controls;
    NextControlArrow* pointer = nullptr;
};

TEST_F(NextControlArrowTest, PointsAtTheNewestControlInViewThatCanBeClicked) {
    EXPECT_FLOAT_EQ(arrowAlpha("NextArrow"), 0) << "hidden while no control is in view";
    show(0, {-7, 2});
    frames(1);
    EXPECT_FLOAT_EQ(arrowAlpha("NextArrow"), 1);
    EXPECT_NEAR(tip().x, -6, 1e-4);
    EXPECT_NEAR(tip().y, 2, 1e-4);
    EXPECT_NEAR(turn(), 270, 0.01) << "pointing left, at the control";

    show(1, {-7, 0});  // the next step comes in while the pressed one is still there
    frames(1);
    EXPECT_NEAR(tip().y, 0, 1e-4);

    struct Case {
        const char* why;
        std::function<void()> change;
        eng::Vec2 tip;  // (-6, 2): at the first control; (-6, 0) or (-7, 0): at the second
    };
    eng::Button& newest = *controls[1]->get<eng::Button>();
    eng::Collider3D* collider = nullptr;
    const Case cases[] = {
        {"not interactable", [&] { newest.interactable = false; }, {-6, 2}},
        {"interactable again", [&] { newest.interactable = true; }, {-6, 0}},
        {"its collider off",
         [&] { (collider = &box(*controls[1], false))->setEnabled(false); },
         {-6, 2}},
        {"its collider on", [&] { collider->setEnabled(true); }, {-6, 0}},
        {"inactive", [&] { controls[1]->setActive(false); }, {-6, 2}},
        {"its centre out of view",
         [&] {
             controls[1]->setActive(true), show(1, {-8.8f, 0});
         },
         {-6, 2}},
        {"sliding in, followed",
         [&] {
             show(1, {-8, 0});
         },
         {-7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.change();
        frames(1);
        EXPECT_NEAR(tip().x, c.tip.x, 1e-4);
        EXPECT_NEAR(tip().y, c.tip.y, 1e-4);
    }

    controls[0]->setActive(false);
    controls[1]->setActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(arrowAlpha("NextArrow"), 0) << "hidden again once nothing is left to press";
}

TEST_F(NextControlArrowTest, PointsFromTheOtherSideWhereItsPictureWouldLeaveTheView) {
    show(2, {7.6f, -3.9f});  // bottom right, as the next controls stand
    frames(1);
    EXPECT_NEAR(tip().x, 6.6f, 1e-4);
    EXPECT_NEAR(tip().y, -3.9f, 1e-4);
    EXPECT_NEAR(turn(), 90, 0.01) << "pointing right, at the control";
}

}  // namespace
}  // namespace game_test
