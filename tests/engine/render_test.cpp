// The drawing path, checked on offscreen screenshots: what the world holds is
// what the picture shows.
#include <SDL.h>

#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/text_label.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/ui/controls.hpp"
#include "render_test_support.hpp"

namespace eng::test {
namespace {

TEST_F(RenderTest, SpriteAtTheCentreOverTheBackground) {
    camera->background = {0, 1, 0, 1};
    box("Red", {1, 0, 0, 1}, {2, 2});
    Picture p = shot();
    ASSERT_EQ(p.width(), side);
    ASSERT_EQ(p.height(), side);
    EXPECT_EQ(p.at(centre, centre), red);
    EXPECT_EQ(p.at(px(0.9f), py(0.9f)), red);
    EXPECT_EQ(p.at(px(1.1f), centre), (Rgb{0, 255, 0}));
    EXPECT_EQ(p.at(5, 5), (Rgb{0, 255, 0}));
    // py() grows downwards, so the top edge, py(1) = 256, is passed before the bottom one, py(-1)
    // = 384. The far edges are left out of the count, which makes it exactly 128 x 128 pixels.
    EXPECT_EQ(p.countOtherThan(red, px(-1), py(1), px(1), py(-1)), 0);
}

TEST_F(RenderTest, ASecondTreeIsDrawnOverTheFirstThroughItsOwnCamera) {
    box("Red", {1, 0, 0, 1}, {4, 4});
    SceneTree over;
    SceneObject& eye = over.create("Eye");
    eye.localPosition = {2, 0, -10};  // looks one box to the right of the world's camera
    eye.add<Camera>().background = {0, 1, 0, 1};
    SceneObject& square = over.create("Blue");
    square.localPosition = {2, 0, 0};
    auto& sprite = square.add<Sprite>();
    sprite.color = {0, 0, 1, 1};
    sprite.size = {1, 1};

    renderer->draw(world, &over);
    auto file = std::filesystem::path(::testing::TempDir()) / "render_second_tree.png";
    ASSERT_TRUE(renderer->screenshot(file));
    Picture p(file);
    EXPECT_EQ(p.at(centre, centre), blue) << "the second tree on top, placed by its own camera";
    EXPECT_EQ(p.at(px(1.5f), centre), red) << "the first tree stays where the second draws nothing";
    EXPECT_EQ(p.at(5, 5), black) << "the second camera's background is not painted";
}

// The three boxes lie on the same spot, so a single one drawn by mistake turns the centre red. The
// child is active itself and is hidden only through its parent.
TEST_F(RenderTest, InactiveOrDisabledPartsAreNotDrawn) {
    box("Hidden", {1, 0, 0, 1}, {2, 2}).object().setActive(false);
    box("Disabled", {1, 0, 0, 1}, {2, 2}).setEnabled(false);
    SceneObject& parent = world.create("Parent");
    parent.setActive(false);
    box("Child", {1, 0, 0, 1}, {2, 2}).object().setParent(&parent);
    EXPECT_EQ(shot().at(centre, centre), black);
}

TEST_F(RenderTest, NoCameraDrawsBlack) {
    camera->setEnabled(false);
    box("Red", {1, 0, 0, 1}, {2, 2});
    LogCapture log;
    EXPECT_EQ(shot().at(centre, centre), black);
    EXPECT_EQ(log.count({"no enabled camera"}), 1u);
}

// Two overlapping sprites: red made first, blue second.
struct OrderCase {
    const char* name;
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    Rgb shown;
};
class RenderDrawOrder : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(RenderDrawOrder, DecidesWhichSpriteShows) {
    const OrderCase& c = GetParam();
    box("Red", {1, 0, 0, 1}, {2, 2}, {0, 0, c.redZ}).sortingOrder = c.redOrder;
    box("Blue", {0, 0, 1, 1}, {2, 2}, {0.5f, 0, c.blueZ}).sortingOrder = c.blueOrder;
    EXPECT_EQ(shot().at(px(0.75f), centre), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderDrawOrder,
                         ::testing::Values(OrderCase{"HigherOrderOnTop", 1, 0, 0, 0, red},
                                           OrderCase{"HigherOrderOnTopWhateverTheDepth", 0, -5, 1,
                                                     5, blue},
                                           OrderCase{"SameOrderNearerOnTop", 3, -2, 3, 0, red},
                                           OrderCase{"SameOrderFartherBelow", 3, 4, 3, 2, blue},
                                           OrderCase{"TieLaterInSceneOnTop", 2, 1, 2, 1, blue}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AlphaCase {
    const char* name;
    float alpha;
    Rgb shown;
};
class RenderSpriteAlpha : public RenderTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(RenderSpriteAlpha, IsClampedWhenDrawnAndKeptAsWritten) {
    auto& s = box("Red", {1, 0, 0, GetParam().alpha}, {2, 2});
    camera->background = {0, 0, 1, 1};
    EXPECT_EQ(shot().at(centre, centre), GetParam().shown);
    EXPECT_EQ(s.color.a, GetParam().alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderSpriteAlpha,
                         ::testing::Values(AlphaCase{"AboveOneIsOpaque", 2, red},
                                           AlphaCase{"OneIsOpaque", 1, red},
                                           AlphaCase{"HalfBlends", 0.5f, Rgb{128, 0, 127}},
                                           AlphaCase{"ZeroIsInvisible", 0, blue},
                                           AlphaCase{"BelowZeroIsInvisible", -1, blue}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ColourTintsThePicture) {
    auto& s = box("Halves", {1, 1, 1, 1}, {4, 4});
    s.sprite = "red_blue_halves.svg";
    s.color = {0.5f, 1, 1, 1};
    Picture p = shot();
    // Half of 255 is 127.5, so one step either way is allowed for rounding. The blue half has no
    // red to lose and must stay exact.
    EXPECT_NEAR(p.at(px(-1), centre).r, 128, 1);
    EXPECT_EQ(p.at(px(1), centre), blue);
}

TEST_F(RenderTest, RotationAboutZTurnsThePicture) {
    // Half a unit wide and 4 tall, the box reaches 2 units up but only 0.25 sideways. A point 1.5
    // units from the centre is therefore inside along one axis and outside along the other, and a
    // quarter turn swaps the two.
    auto& s = box("Tall", {1, 0, 0, 1}, {0.5f, 4});
    Picture upright = shot();
    EXPECT_EQ(upright.at(centre, py(1.5f)), red);
    EXPECT_EQ(upright.at(px(1.5f), centre), black);

    s.object().setLocalEulerAngles({0, 0, 90});
    Picture turned = shot();
    EXPECT_EQ(turned.at(centre, py(1.5f)), black);
    EXPECT_EQ(turned.at(px(1.5f), centre), red);
    EXPECT_EQ(turned.at(px(-1.5f), centre), red);
}

TEST_F(RenderTest, PictureIsTurnedTheWayTheObjectTurns) {
    // Red on the left half; a quarter turn anticlockwise brings it to the bottom.
    auto& s = box("Halves", {1, 1, 1, 1}, {4, 4});
    s.sprite = "red_blue_halves.svg";
    s.object().setLocalEulerAngles({0, 0, 90});
    Picture p = shot();
    // A turn in the wrong direction would put red on top, which a plain rectangle could not
    // reveal.
    EXPECT_EQ(p.at(centre, py(-1)), red);
    EXPECT_EQ(p.at(centre, py(1)), blue);
}

struct MirrorCase {
    const char* name;
    Vec3 scale;
    bool flipX;
    const char* sprite;
    Vec2 redAt;  // world point that shows red; the opposite point does not
};
class RenderMirroring : public RenderTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(RenderMirroring, NegativeScaleOrFlipMirrorsThePicture) {
    const MirrorCase& c = GetParam();
    auto& s = box("Picture", {1, 1, 1, 1}, {2, 2});
    s.sprite = c.sprite;
    s.flipX = c.flipX;
    s.object().localScale = c.scale;
    Picture p = shot();
    EXPECT_EQ(p.at(px(c.redAt.x), py(c.redAt.y)), red);
    EXPECT_NE(p.at(px(-c.redAt.x), py(-c.redAt.y)), red);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderMirroring,
    ::testing::Values(MirrorCase{"Upright", {2, 2, 1}, false, "red_blue_halves.svg", {-1, 0}},
                      MirrorCase{"NegativeX", {-2, 2, 1}, false, "red_blue_halves.svg", {1, 0}},
                      MirrorCase{"FlipX", {2, 2, 1}, true, "red_blue_halves.svg", {1, 0}},
                      MirrorCase{
                          "FlipXAndNegativeX", {-2, 2, 1}, true, "red_blue_halves.svg", {-1, 0}},
                      MirrorCase{"UprightTop", {2, 2, 1}, false, "red_top_half.svg", {0, 1}},
                      MirrorCase{"NegativeY", {2, -2, 1}, false, "red_top_half.svg", {0, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, PivotPlacesThePictureAroundThePosition) {
    // With the pivot at its corner the box spans 1 to 3 on both axes. A centred pivot would make
    // it span 0 to 2 and paint the point (0.5, 0.5), which must be black.
    auto& s = box("Corner", {1, 0, 0, 1}, {2, 2}, {1, 1, 0});
    s.pivot = {0, 0};  // bottom left on the position
    Picture p = shot();
    EXPECT_EQ(p.at(px(2), py(2)), red);
    EXPECT_EQ(p.at(px(0.5f), py(0.5f)), black);
}

TEST_F(RenderTest, ChildrenDrawWithTheirWorldTransform) {
    SceneObject& parent = world.create("Parent");
    parent.localPosition = {2, 0, 0};
    parent.localScale = {2, 2, 1};
    auto& s = box("Child", {1, 0, 0, 1}, {1, 1}, {0, 1, 0});
    // With false the local position is kept and read in the parent's space: (0, 1) times 2 plus
    // (2, 0) gives (2, 2). The size doubles as well, so the box covers 1 to 3 on both axes.
    s.object().setParent(&parent, false);
    Picture p = shot();
    EXPECT_EQ(p.at(px(2), py(2)), red);  // at (2, 2), 2 x 2 units
    EXPECT_EQ(p.at(px(2.9f), py(2.9f)), red);
    EXPECT_EQ(p.at(px(2), py(0.5f)), black);
}

TEST_F(RenderTest, CameraPositionMovesTheView) {
    box("Red", {1, 0, 0, 1}, {2, 2}, {3, 0, 0});
    camera->object().localPosition = {3, 0, -10};
    EXPECT_EQ(shot().at(centre, centre), red);
}

// An orthographic view does not depend on how far back the camera stands, as a
// camera that follows a vehicle from 15 units behind it needs.
TEST_F(RenderTest, CameraDepthLeavesTheOrthographicPictureAlone) {
    box("Red", {1, 0, 0, 1}, {2, 2}, {3, 1, 0});
    box("Blue", {0, 0, 1, 1}, {1, 1}, {1, 1, 0});
    for (float depth : {-1.f, -10.f, -15.f, -100.f}) {
        SCOPED_TRACE(depth);
        camera->object().localPosition = {3, 1, depth};
        // The camera looks at (3, 1), so px() here gives a distance from that point: blue, at x =
        // 1, appears at px(-2). If depth changed the scale, blue would move away from there as the
        // camera goes back.
        Picture p = shot();
        EXPECT_EQ(p.at(centre, centre), red);
        EXPECT_EQ(p.at(px(-2), centre), blue);
        EXPECT_EQ(p.at(px(-3.9f), centre), black);
    }
}

TEST_F(RenderTest, ButtonPictureDarkensWhilePressedAndGreysWhenNotInteractable) {
    auto& s = box("Button", {1, 1, 1, 1}, {2, 2});
    s.sprite = "green.png";
    auto& button = s.object().add<Button>();
    Rgb normal = shot().at(centre, centre);
    button.pressed = true;
    Rgb pressed = shot().at(centre, centre);
    button.pressed = false;
    button.interactable = false;
    Rgb greyed = shot().at(centre, centre);
    EXPECT_GT(normal.g, 200);
    EXPECT_LT(pressed.g, normal.g);
    // Near its edge: uncovered while it is pressed, as the picture gives way.
    button.interactable = true;
    Rgb edge = shot().at(px(0.93f), centre);
    button.pressed = true;
    EXPECT_EQ(shot().at(px(0.93f), centre), black) << "pressed, the picture gives way";
    button.pressed = false;
    EXPECT_EQ(edge, normal);
    EXPECT_GT(pressed.g, 100);
    EXPECT_LT(greyed.g, pressed.g);
}

// A shade behind a card is a button of plain colour that keeps taps from the
// game; pressed, it neither darkens nor shrinks.
TEST_F(RenderTest, APlainColourButtonKeepsStillWhenPressed) {
    auto& s = box("Shade", {1, 1, 1, 1}, {2, 2});
    auto& button = s.object().add<Button>();
    button.pressed = true;
    Picture p = shot();
    EXPECT_EQ(p.at(centre, centre), white);
    EXPECT_EQ(p.at(px(0.93f), centre), white);
}

TEST_F(RenderTest, AButtonWhoseColliderIsOffLooksDisabledUntilItIsOn) {
    auto& s = box("Button", {1, 1, 1, 1}, {2, 2});
    s.object().add<Button>();
    auto& collider = s.object().add<Collider3D>();
    EXPECT_EQ(shot().at(centre, centre), white);
    collider.setEnabled(false);
    Rgb off = shot().at(centre, centre);
    EXPECT_LT(off.r, 180) << "a control that cannot be pressed is greyed";
    EXPECT_EQ(off.r, off.b);
    collider.setEnabled(true);
    EXPECT_EQ(shot().at(centre, centre), white) << "switched on, it looks live again";
}

TEST_F(RenderTest, ALockedButtonGreysWhatIsOnItsChildrenAndShowsItsLockPicture) {
    auto& tile = box("Tile", {1, 1, 1, 1}, {4, 4});
    auto& button = tile.object().add<Button>();
    button.lockedSprite = "red_top_half.svg";
    button.lockedSize = {1, 1};
    button.lockedOffset = {1.5f, 1.5f};
    SceneObject& number = world.create("Number", &tile.object());
    number.localPosition = {-1, -1, 0};
    auto& badge = number.add<Sprite>();
    badge.color = {0, 1, 0, 1};
    badge.sortingOrder = 1;
    Picture open = shot();
    EXPECT_EQ(open.at(px(-1), py(-1)), (Rgb{0, 255, 0}));
    EXPECT_EQ(open.at(px(1.5f), py(1.75f)), white) << "no lock while it can be pressed";
    button.interactable = false;
    Picture locked = shot();
    const Rgb child = locked.at(px(-1), py(-1));
    EXPECT_LT(child.g, 160) << "the child is greyed with the button";
    EXPECT_GT(child.g, child.r);
    EXPECT_EQ(locked.at(px(1.5f), py(1.75f)), red) << "the lock's picture, in its own colour";
}

// A drag, to the pointer: it moves its object while held.
struct Carried : Behaviour {
    // The answer is all the drawing order needs; the object does not actually move here, so the
    // same pixels can be compared before, during and after the hold.
    bool movesWithPointer() const override { return true; }
};

TEST_F(RenderTest, WhatThePointerCarriesIsDrawnAboveEverythingItPassesOver) {
    renderer->setInput(&world.input);
    box("Wall", {0, 0, 1, 1}, {4, 4}).sortingOrder = 10;
    auto& brick = box("Brick", {1, 0, 0, 1}, {1, 1});
    brick.sortingOrder = 1;
    SceneObject& mark = world.create("Mark", &brick.object());
    auto& markSprite = mark.add<Sprite>();
    markSprite.color = {0, 1, 0, 1};
    markSprite.size = {0.25f, 0.25f};
    markSprite.sortingOrder = 2;
    brick.object().add<Collider2D>().size = {1, 1};
    Carried& drag = brick.object().add<Carried>();
    world.input.setScreenSize({side, side});
    auto hold = [&](bool down) {
        world.input.setPointer({float(px(0.3f)), float(py(0.3f))}, down);
        world.frame(1.f / 60);
    };
    EXPECT_EQ(shot().at(px(0.3f), py(0.3f)), blue) << "lying under the wall";
    hold(true);
    Picture carried = shot();
    EXPECT_EQ(carried.at(px(0.3f), py(0.3f)), red) << "carried, it passes over the wall";
    EXPECT_EQ(carried.at(centre, centre), (Rgb{0, 255, 0})) << "with what is on it, in its order";
    hold(false);
    EXPECT_EQ(shot().at(px(0.3f), py(0.3f)), blue) << "let go, it is in its own order again";
    drag.setEnabled(false);
    hold(true);
    EXPECT_EQ(shot().at(px(0.3f), py(0.3f)), blue) << "only pressed, nothing carries it";
    hold(false);
}

TEST_F(RenderTest, SliderDrawsTrackFillAndKnob) {
    SceneObject& o = world.create("Bar");
    auto& slider = o.add<Slider>();
    slider.size = {6, 0.5f};
    // The bar spans -3 to 3, so a value of a half puts the knob at the centre, with the fill at -2
    // and the bare track at 2. At a value of 1 the fill reaches past 2, and the colour there must
    // become the fill's.
    slider.setValue(0.5f);
    Picture p = shot();
    Rgb fill = p.at(px(-2), centre), track = p.at(px(2), centre), knob = p.at(centre, centre);
    EXPECT_NE(fill, black);
    EXPECT_NE(track, black);
    EXPECT_NE(fill, track);
    EXPECT_EQ(knob, white);
    EXPECT_EQ(p.at(px(-2), py(1)), black);

    slider.setValue(1);
    EXPECT_EQ(shot().at(px(2), centre), fill);
}

class RenderText : public RenderTest {
  protected:
    // A label with lines of 1 unit at the centre.
    TextLabel& label(const char* text, Color c) {
        auto& l = world.create("Label").add<TextLabel>();
        l.text = text;
        l.color = c;
        l.fontSize = 1;
        return l;
    }
};

TEST_F(RenderText, DrawsItsPixelsAlignedOnThePosition) {
    TextLabel& label = this->label("Hello", {1, 1, 1, 1});
    // Counts lit pixels, not columns, from x0 up to but not including x1, within 0.6 units above
    // and below the middle.
    auto litColumns = [&](const Picture& p, int x0, int x1) {
        return p.countOtherThan(black, x0, py(0.6f), x1, py(-0.6f));
    };
    Picture centred = shot();
    EXPECT_GT(litColumns(centred, 0, centre), 100);
    EXPECT_GT(litColumns(centred, centre, side), 100);
    EXPECT_EQ(centred.countOtherThan(black, 0, 0, side, py(0.7f)), 0) << "one line of 1 unit";

    label.align = TextLabel::Align::Left;
    Picture left = shot();
    // One column beside the position is left unchecked, here 319 and for right alignment 320, so a
    // glyph's edge may touch the line without failing the test.
    EXPECT_EQ(litColumns(left, 0, centre - 1), 0);
    EXPECT_GT(litColumns(left, centre, side), 100);

    label.align = TextLabel::Align::Right;
    Picture right = shot();
    EXPECT_GT(litColumns(right, 0, centre), 100);
    EXPECT_EQ(litColumns(right, centre + 1, side), 0);
}

TEST_F(RenderText, BreaksLinesAndTakesItsColour) {
    label("AB\nAB", {1, 0, 0, 1});
    Picture p = shot();
    // Two lines of 1 unit, centred: ink above and below the middle, none beyond.
    EXPECT_GT(p.countOtherThan(black, 0, py(1), side, py(0.2f)), 100);
    EXPECT_GT(p.countOtherThan(black, 0, py(-0.2f), side, py(-1)), 100);
    EXPECT_EQ(p.countOtherThan(black, 0, 0, side, py(1.1f)), 0);
    int reddish = 0, other = 0;
    for (int y = py(1); y < py(-1); ++y)
        for (int x = 0; x < side; ++x) {
            // Smoothed glyph edges are darker shades of red, so pixels are not compared with pure
            // red. What matters is that green and blue are zero: any lit pixel with some of either
            // did not take the label's colour.
            Rgb c = p.at(x, y);
            if (c == black) continue;
            (c.g == 0 && c.b == 0 ? reddish : other)++;
        }
    EXPECT_GT(reddish, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(RenderTest, ParticlesDrawAsDotsAtTheirOrder) {
    box("Blue", {0, 0, 1, 1}, {4, 4}).sortingOrder = 1;
    SceneObject& o = world.create("Sparks");
    auto& e = o.add<ParticleEmitter>();
    // With no speed and no steady rate, only the burst of 3 is there, lying at the emitter. Equal
    // start and end values for colour and size make the look independent of the particles' age.
    e.speed = 0;
    e.rate = 0;
    e.burst = 3;
    e.startColor = e.endColor = {1, 0, 0, 1};
    e.startSize = e.endSize = 1;
    e.play();
    e.sortingOrder = 0;
    EXPECT_EQ(shot().at(centre, centre), blue);
    e.sortingOrder = 2;
    Rgb dot = shot().at(centre, centre);
    // Bounds instead of exact red leave room for a dot that blends a little with the blue box
    // under it.
    EXPECT_GT(dot.r, 200);
    EXPECT_LT(dot.b, 50);
}

struct WrapCase {
    const char* name;
    const char* sprite;
    Vec2 offset;
    // Both points are given because the second is not always opposite the first: after a quarter
    // shift both ends of the sprite are red.
    Vec2 redAt, otherAt;  // world points
};
class RenderMaterialOffset : public RenderTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(RenderMaterialOffset, WrapsTheSpriteAround) {
    const WrapCase& c = GetParam();
    auto& s = box("Background", {1, 1, 1, 1}, {4, 4});
    s.sprite = c.sprite;
    s.object().add<Material>().setTextureOffset("_MainTex", c.offset);
    Picture p = shot();
    EXPECT_EQ(p.at(px(c.redAt.x), py(c.redAt.y)), red);
    EXPECT_NE(p.at(px(c.otherAt.x), py(c.otherAt.y)), red);
    EXPECT_EQ(p.at(px(2.2f), centre), black) << "stays inside the sprite";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderMaterialOffset,
    ::testing::Values(
        WrapCase{"None", "red_blue_halves.svg", {0, 0}, {-1.5f, 0}, {1.5f, 0}},
        WrapCase{"Half", "red_blue_halves.svg", {0.5f, 0}, {1.5f, 0}, {-1.5f, 0}},
        // A quarter shows red, blue, red: the left red's last quarter wraps round to the right.
        WrapCase{"Quarter", "red_blue_halves.svg", {0.25f, 0}, {-1.5f, 0}, {0, 0}},
        WrapCase{"QuarterWrapsRound", "red_blue_halves.svg", {0.25f, 0}, {1.5f, 0}, {0.5f, 0}},
        WrapCase{"WholeTurnsAreNone", "red_blue_halves.svg", {3, 0}, {-1.5f, 0}, {1.5f, 0}},
        WrapCase{"Negative", "red_blue_halves.svg", {-0.5f, 0}, {1.5f, 0}, {-1.5f, 0}},
        WrapCase{"UpHalf", "red_top_half.svg", {0, 0.5f}, {0, -1.5f}, {0, 1.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, DisabledMaterialDrawsUnshifted) {
    auto& s = box("Background", {1, 1, 1, 1}, {4, 4});
    s.sprite = "red_blue_halves.svg";
    auto& m = s.object().add<Material>();
    m.setTextureOffset("_MainTex", {0.5f, 0});
    m.setEnabled(false);
    // If the half shift were applied, this point would show blue.
    EXPECT_EQ(shot().at(px(-1.5f), centre), red);
}

TEST(RenderWindow, LetterboxMapsWindowPointsToTheLogicalPicture) {
    auto renderer = Renderer::createWindowed("letterbox", 400, 300);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->window(), nullptr);
    SDL_SetWindowSize(renderer->window(), 800, 300);  // bars of 200 on each side
    EXPECT_EQ(renderer->logicalSize(), Vec2(400, 300));
    EXPECT_EQ(renderer->toLogical({200, 0}), Vec2(0, 0));
    EXPECT_EQ(renderer->toLogical({400, 150}), Vec2(200, 150));
    EXPECT_EQ(renderer->toLogical({600, 300}), Vec2(400, 300));
    SDL_SetWindowSize(renderer->window(), 800, 1200);  // scale 2, bars of 300 above and below
    EXPECT_EQ(renderer->toLogical({0, 300}), Vec2(0, 0));
    EXPECT_EQ(renderer->toLogical({400, 600}), Vec2(200, 150));
    // And back: where a point of the picture is shown.
    EXPECT_EQ(renderer->toWindow({0, 0}), Vec2(0, 300));
    EXPECT_EQ(renderer->toWindow({200, 150}), Vec2(400, 600));
}

TEST(RenderWindow, ScreenshotShowsTheWindowsPictureAfterPresent) {
    auto renderer = Renderer::createWindowed("shot", 400, 300);
    ASSERT_NE(renderer, nullptr);
    World world;
    SceneObject& cam = world.create("Camera");
    cam.localPosition = {0, 0, -10};
    cam.add<Camera>().background = {0, 0, 0, 1};
    auto& s = world.create("Red").add<Sprite>();
    s.color = {1, 0, 0, 1};
    renderer->draw(world);
    auto file = std::filesystem::path(::testing::TempDir()) / "render_window_shot.png";
    ASSERT_TRUE(renderer->screenshot(file));
    Picture p(file);
    ASSERT_TRUE(p.valid());
    ASSERT_EQ(p.width(), 400);
    ASSERT_EQ(p.height(), 300);
    EXPECT_EQ(p.at(200, 150), red);
    EXPECT_EQ(p.at(10, 10), black);
}

TEST(RenderOffscreen, ScreenshotBeforeAnyDrawIsRefused) {
    auto renderer = Renderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    LogCapture log;
    EXPECT_FALSE(
        renderer->screenshot(std::filesystem::path(::testing::TempDir()) / "render_never.png"));
    EXPECT_EQ(log.count({"nothing drawn yet"}), 1u);
}

TEST(RenderOffscreen, AScreenshotThatCannotBeWrittenSaysWhereAndFails) {
    auto renderer = Renderer::createOffscreen(64, 64);
    ASSERT_NE(renderer, nullptr);
    World world;
    renderer->draw(world);
    // A folder where the file should be: nothing can be written there.
    auto folder = std::filesystem::path(::testing::TempDir()) / "render_shot_is_a_folder.png";
    std::filesystem::create_directories(folder);
    LogCapture log;
    EXPECT_FALSE(renderer->screenshot(folder));
    EXPECT_EQ(log.count({"screenshot \"" + folder.string() + "\" not written: "}), 1u);
}

TEST(RenderOffscreen, RefusesAnEmptyPicture) {
    LogCapture log;
    EXPECT_EQ(Renderer::createOffscreen(0, 100), nullptr);
    EXPECT_EQ(log.count({"0x100"}), 1u);
}

}  // namespace
}  // namespace eng::test
