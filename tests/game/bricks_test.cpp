// Stage 2's brick laying: the trowel over the cement spots, the bricks into the drop zone.
#include "engine/audio/audio_source.hpp"
#include "game/input/drag.hpp"
#include "game/stages/enable_tool_animation.hpp"
#include "game/stages/set_upbrick_script.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Serves both as the trowel's starting place and as the place it must come back to after the first
// two bricks.
constexpr eng::Vec3 trowelRest{2, 0.4886184f, 0};
constexpr eng::Vec3 trowelParked{6, 2, 0};
constexpr eng::Vec3 zoneAt{-3, 3, 0};
// Differs from the {4, 4, 10} that SetUp gives this arrow, so finding it here shows that laying a
// brick moved it.
constexpr eng::Vec3 arrow4Rest{-0.86f, 1.658f, 10};

class BricksTest : public GameTest {
  protected:
    void SetUp() override {
        spots.clear(), layers.clear(), bricks.clear();
        openScene(3, [&] {
            arrow("ArrowPoint (3)", {0, 0, 10}, 1);
            eng::SceneObject& brickArrow = arrow("ArrowPoint (4)", {4, 4, 10}, 0);
            trowel = &object("KandiTool", trowelRest);
            box(*trowel, true);
            tool = &trowel->add<EnableToolAnimation>();
            for (const char* name : {"first", "second", "third"}) {
                spots.push_back(&object(name, {-6, -4, 0}));
                box(*spots.back(), false);
                layers.push_back(&object(std::string("Cement ") + name));
                layers.back()->setActive(false);
            }
            spots[1]->setActive(false);
            spots[2]->setActive(false);
            // Laid in the order brick3, brick2, brick1.
            for (const char* name : {"brick3", "brick2", "brick1"}) {
                bricks.push_back(&object(name, {6, -4, 0}));
                bricks.back()->add<eng::Sprite>().sortingOrder = 10;
                box(*bricks.back(), false);
                dragWithHint(*bricks.back(), brickArrow, {-0.248f, 2.468f}, {-0.86f, 1.658f},
                             false);
            }
            zone = &object("DropZone", zoneAt);
            box(*zone, true);
            drop = &sound(object("DropSound"));
            nextBtn = &object("NextBtn");
            nextBtn->setActive(false);
            auto& lay = zone->add<SetUpbrickScript>();
            lay.kandiTool = trowel;
            lay.SecondsPlace = spots[1];
            lay.thirdPlace = spots[2];
            for (auto* l : layers) lay.cementLayer.push_back(l);
            lay.nextbtn = nextBtn;
            lay.dropSound = drop;
            zone->setActive(false);

            for (auto* l : layers) tool->cementLayer.push_back(l);
            tool->brick1 = bricks[0];
            tool->brick2 = bricks[1];
            tool->brick3 = bricks[2];
            tool->brcikSetUpColider = zone;
            tool->kanditool = trowel;
        });
    }
    // Puts something where the trowel is; its volume reports it at the next physics step.
    void touchTrowel(eng::SceneObject& what) {
        what.setPosition(trowel->position());
        frames(2);
    }

    EnableToolAnimation* tool = nullptr;
    eng::SceneObject *trowel, *zone, *nextBtn;
    std::vector<eng::SceneObject*> spots, layers, bricks;
    eng::AudioSource* drop = nullptr;
};

TEST_F(BricksTest, SpreadingASpotShowsItsCementMakesItsBrickDraggableAndParksTheTrowel) {
    touchTrowel(*spots[0]);
    EXPECT_FALSE(spots[0]->activeSelf());
    EXPECT_TRUE(layers[0]->activeSelf());
    EXPECT_FALSE(layers[1]->activeSelf());
    EXPECT_TRUE(bricks[0]->get<Drag>()->enabled());
    EXPECT_FALSE(bricks[1]->get<Drag>()->enabled());
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (3)"), 0);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (4)"), 1);
    seconds(2);
    EXPECT_TRUE(near3(trowel->localPosition, trowelParked));
}

TEST_F(BricksTest, AnyColliderTouchingTheTrowelParksItAndSwapsTheArrows) {
    eng::SceneObject& pebble = object("pebble");
    box(pebble, false);
    touchTrowel(pebble);
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (3)"), 0);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (4)"), 1);
    for (auto* b : bricks) EXPECT_FALSE(b->get<Drag>()->enabled());
    for (auto* l : layers) EXPECT_FALSE(l->activeSelf());
    EXPECT_TRUE(pebble.activeSelf());
    EXPECT_FALSE(loggedFault());
    seconds(2);
    EXPECT_TRUE(near3(trowel->localPosition, trowelParked));
}

TEST_F(BricksTest, ShortCementLayerArrayStopsTheReactionAfterTheSpotIsTaken) {
    // Leaves only index 0, while the second spot needs layer 1. The checks below fix the order:
    // the spot is switched off before the layer is looked up, and the zone would be switched on
    // only after it.
    tool->cementLayer.resize(1);
    spots[1]->setActive(true);
    touchTrowel(*spots[1]);
    EXPECT_TRUE(loggedFault());
    EXPECT_FALSE(spots[1]->activeSelf());
    EXPECT_FALSE(zone->activeSelf());
}

TEST_F(BricksTest, EachBrickIsLaidInItsPlaceForGood) {
    struct Case {
        std::size_t brick;
        int orderRaise;
        eng::Vec3 place;
        std::size_t layer;
        bool trowelBack;
    };
    const Case cases[] = {
        {0, 0, {-0.2806838f, 1.654838f, 0}, 0, true},
        {1, 2, {-0.2191997f, 1.84f, 0}, 1, true},
        {2, 5, {-0.2197661f, 1.814062f, 0}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(bricks[c.brick]->name);
        SetUp();
        log.clear();
        for (auto* l : layers) l->setActive(true);
        eng::SceneObject& brick = *bricks[c.brick];
        brick.get<Drag>()->setEnabled(true);
        trowel->localPosition = trowelParked;
        world.find("ArrowPoint (3)")->child(0).get<eng::Sprite>()->color.a = 0;
        zone->setActive(true);
        brick.setPosition(zone->position());
        frames(2);

        EXPECT_EQ(brick.get<eng::Sprite>()->sortingOrder, 10 + c.orderRaise);
        EXPECT_EQ(logCount("working"), c.brick == 1 ? 1 : 0);
        EXPECT_EQ(brick.get<Drag>(), nullptr);
        EXPECT_EQ(brick.get<eng::Collider3D>(), nullptr);
        EXPECT_TRUE(near3(brick.localPosition, c.place));
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(layers[i]->activeSelf(), i != c.layer) << i;
        EXPECT_EQ(spots[1]->activeSelf(), c.brick == 0);
        EXPECT_EQ(spots[2]->activeSelf(), c.brick == 1);
        EXPECT_EQ(nextBtn->activeSelf(), c.brick == 2);
        EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (3)"), c.trowelBack ? 1 : 0);
        EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (4)"), 0);
        EXPECT_TRUE(near3(arrowLocal("ArrowPoint (4)"), arrow4Rest));
        EXPECT_TRUE(drop->isPlaying());
        EXPECT_FALSE(zone->activeSelf());
        seconds(2);
        EXPECT_TRUE(near3(trowel->localPosition, c.trowelBack ? trowelRest : trowelParked));
        EXPECT_FALSE(loggedFault());
    }
}

TEST_F(BricksTest, AnyColliderEnteringTheDropZoneSoundsAndSwitchesItOff) {
    world.find("ArrowPoint (4)")->child(0).get<eng::Sprite>()->color.a = 1;
    zone->setActive(true);
    eng::SceneObject& pebble = object("pebble", zoneAt);
    box(pebble, false);
    frames(2);
    EXPECT_TRUE(drop->isPlaying());
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (4)"), 0);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_NE(pebble.get<eng::Collider3D>(), nullptr);
    for (auto* l : layers) EXPECT_FALSE(l->activeSelf());
    EXPECT_FALSE(nextBtn->activeSelf());
}

TEST_F(BricksTest, BrickLaidWhileHeldStaysOnTheWallWhenLetGo) {
    eng::SceneObject& brick = *bricks[0];
    brick.get<Drag>()->setEnabled(true);
    zone->setActive(true);
    press({6, -4});
    EXPECT_TRUE(near3(arrowLocal("ArrowPoint (4)"), {-0.248f, 2.468f, 10}));
    moveTo({zoneAt.x, zoneAt.y});
    frames(2);
    release();
    EXPECT_TRUE(near3(brick.localPosition, {-0.2806838f, 1.654838f, 0}));
    EXPECT_TRUE(near3(arrowLocal("ArrowPoint (4)"), arrow4Rest));
}

}  // namespace
}  // namespace game_test
