// Stage 2: water, sand, mixer and tub, up to the trowel.
#include "game/input/drag.hpp"
#include "game/stages/sand_trigger_script.hpp"
#include "game/stages/scene2.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

constexpr eng::Vec3 waterBtnAt{-6, 3, 0};
constexpr eng::Vec3 rotateBtnAt{6, 3, 0};
constexpr eng::Vec3 sandAt{-4, -3, 0};
constexpr eng::Vec3 mixerAt{3, -1, 0};

class Stage2Test : public GameTest {
  protected:
    void SetUp() override {
        openScene(3, [&] {
            arrow("ArrowPoint", {0, 0, 10}, 1);
            eng::SceneObject& sandArrow = arrow("ArrowPoint (1)");
            for (const char* a : {"ArrowPoint (2)", "ArrowPoint (3)"}) arrow(a);
            eng::SceneObject& controller = object("Controller");
            scene = &controller.add<Scene2>();
            waterBtn =
                &control("MotorWaterBtn", waterBtnAt, controller, "Scene2", "OnMotorWaterOnBtn");
            rotateBtn =
                &control("RotateBtn", rotateBtnAt, controller, "Scene2", "RotatemachineBtn");
            rotateBtn->get<eng::Collider3D>()->setEnabled(false);
            water = &object("Water");
            water->setActive(false);
            sand = &object("sandpart", sandAt);
            box(*sand, false);
            dragWithHint(*sand, sandArrow, {-0.38f, -0.71f}, {-2.86f, -0.18f}, false);
            drum = &object("Drum");
            sandParticles = &object("SandParticles");
            sandParticles->setActive(false);
            sandInTub = &object("SandInTub", {0, -0.3f, 0});
            tub = &object("Tub", {-2, -2, 0});
            trowel = &object("KandiTool", {8, 0.5f, 0});

            scene->particalwater = water;
            scene->motorWaterBtn = waterBtn->get<eng::Collider3D>();
            scene->sandcollider = sand;
            scene->rotatemachine = drum;
            scene->rotateBtnMachine = rotateBtn;
            scene->sandPartical = sandParticles;
            scene->sandinTub = sandInTub;
            scene->sandTub = tub;
            scene->kandiTool = trowel;

            mixer = &object("Mixer", mixerAt);
            box(*mixer, true);
            mixer->add<SandTriggerScript>().machineRotateBtn = rotateBtn->get<eng::Collider3D>();
        });
    }
    // Drags the sand from its heap to `to` and lets it go a few frames later.
    void dragSand(eng::Vec2 to) {
        press({sandAt.x, sandAt.y});
        moveTo(to);
        frames(3);
        release();
    }
    static float zAngle(const eng::SceneObject& o) {
        float z = o.localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    Scene2* scene = nullptr;
    eng::SceneObject *waterBtn, *rotateBtn, *water, *sand, *drum, *sandParticles, *sandInTub, *tub,
        *trowel, *mixer;
};

TEST_F(Stage2Test, MotorWaterControlWorksOnceAndMakesTheSandDraggable5sLater) {
    tap({waterBtnAt.x, waterBtnAt.y});
    EXPECT_TRUE(water->activeSelf());
    EXPECT_FALSE(waterBtn->get<eng::Collider3D>()->enabled());
    EXPECT_EQ(world.findAny("ArrowPoint"), nullptr);
    seconds(4.9f);
    EXPECT_FALSE(sand->get<Drag>()->enabled());
    EXPECT_TRUE(water->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (1)"), 1);
    EXPECT_TRUE(sand->get<Drag>()->enabled());

    tap({waterBtnAt.x, waterBtnAt.y});
    seconds(6);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_EQ(sand->getAll<Drag>().size(), 1u);
}

// The arrow has two places, one while the sand is held and one after it is dropped outside the
// mixer. The drop also returns the sand to its heap.
TEST_F(Stage2Test, SandCannotBeMovedBeforeItIsEnabledAndReturnsWhenDroppedShort) {
    dragSand({0, 0});
    EXPECT_TRUE(near3(sand->position(), sandAt));
    call(*scene, "EnableSand");
    press({sandAt.x, sandAt.y});
    moveTo({-1, 2});
    EXPECT_TRUE(near3(sand->position(), {-1, 2, 0}));
    EXPECT_TRUE(near3(arrowLocal("ArrowPoint (1)"), {-0.38f, -0.71f, 10}));
    release();
    EXPECT_TRUE(near3(sand->position(), sandAt));
    EXPECT_TRUE(near3(arrowLocal("ArrowPoint (1)"), {-2.86f, -0.18f, 10}));
}

TEST_F(Stage2Test, SandInTheMixerSlidesInAndArmsTheRotateControl) {
    call(*scene, "EnableSand");
    tap({rotateBtnAt.x, rotateBtnAt.y});
    EXPECT_FALSE(sandParticles->activeSelf()) << "the rotate control is not pressable yet";
    dragSand({mixerAt.x, mixerAt.y});  // released while it slides
    EXPECT_EQ(world.findAny("ArrowPoint (1)"), nullptr);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (2)"), 1);
    EXPECT_EQ(logCount("HereDisableSand"), 0);
    seconds(1);
    EXPECT_EQ(logCount("HereDisableSand"), 1);
    EXPECT_FALSE(sand->activeSelf());
    EXPECT_TRUE(near3(sand->localPosition, {3.413474f, -0.7239702f, sand->localPosition.z}));
    EXPECT_TRUE(rotateBtn->get<eng::Collider3D>()->enabled());

    tap({rotateBtnAt.x, rotateBtnAt.y});
    EXPECT_FALSE(rotateBtn->get<eng::Collider3D>()->enabled());
    EXPECT_EQ(world.findAny("ArrowPoint (2)"), nullptr);
}

TEST_F(Stage2Test, OtherObjectsPassThroughTheMixer) {
    eng::SceneObject& pebble = object("pebble", mixerAt);
    box(pebble, false);
    frames(3);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (1)"), 0);
    EXPECT_FALSE(rotateBtn->get<eng::Collider3D>()->enabled());
}

TEST_F(Stage2Test, RotateControlRunsThe13sChainWithAbsoluteAngles) {
    drum->setLocalEulerAngles({0, 0, 50});
    rotateBtn->setLocalEulerAngles({0, 0, -20});
    call(*scene, "RotatemachineBtn");
    seconds(3.05f);
    EXPECT_NEAR(zAngle(*drum), 35, 0.01);
    EXPECT_NEAR(zAngle(*rotateBtn), 35, 0.01);
    EXPECT_TRUE(sandParticles->activeSelf());
    seconds(4.05f);
    EXPECT_NEAR(sandInTub->localPosition.y, 0.15f, 1e-4);
    EXPECT_FALSE(sandParticles->activeSelf());
    EXPECT_TRUE(rotateBtn->activeSelf()) << "the rotate control leaves as the drum turns back";
    EXPECT_LT(rotateBtn->localScale.x, 1);
    seconds(2.05f);
    EXPECT_NEAR(zAngle(*drum), 0, 0.01);
    EXPECT_NEAR(rotateBtn->localScale.x, 0, 1e-4) << "the used rotate control shrinks away";
    EXPECT_FALSE(rotateBtn->activeSelf()) << "and is gone as the tub moves";
    seconds(1.8f);  // 10.95 s
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (3)"), 0);
    seconds(0.2f);  // 11.15 s: the tub is in place and the trowel sets off, its arrow shown
    EXPECT_TRUE(near3(tub->localPosition, {2, 2, 0}));
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (3)"), 1);
    EXPECT_FALSE(near3(trowel->localPosition, {2, 0.4886184f, 0}));
    seconds(1.9f);  // 13.05 s
    EXPECT_TRUE(near3(trowel->localPosition, {2, 0.4886184f, 0}));
    EXPECT_FALSE(loggedFault());
}

// The checks at 2.9 s and 3.1 s enclose the 3 s wait, during which the stage stays loaded.
TEST_F(Stage2Test, NextControlLoadsTheIndexItPasses3sLater) {
    call(*scene, "NextbtnScene", 4);
    seconds(2.9f);
    EXPECT_EQ(world.scenes.activeIndex(), 3);
    seconds(0.2f);
    EXPECT_EQ(world.scenes.activeIndex(), 4);
}

}  // namespace
}  // namespace game_test
