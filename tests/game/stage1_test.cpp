// Stage 1: the controller, the pulley hook and the spreading target.
#include "engine/render/particle_emitter.hpp"
#include "game/input/drag.hpp"
#include "game/stages/ciment_clear_script.hpp"
#include "game/stages/puli_trigger_script.hpp"
#include "game/stages/scene1.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Hook, frame, tool and spreading target start apart, so they meet only when a test moves one of
// them. Presses and drags aim at these same coordinates.
constexpr eng::Vec3 hookAt{-3, 2, 0};
constexpr eng::Vec3 frameAt{3, -3, 0};
constexpr eng::Vec3 toolAt{6, -3, 0};
constexpr eng::Vec3 spreadAt{0, -1, 0};

class Stage1Test : public GameTest {
  protected:
    void SetUp() override {
        openScene(2, [&] {
            eng::SceneObject& frameArrow = arrow("ArrowPoint");
            arrow("ArrowPoint (1)");
            eng::SceneObject& toolArrow = arrow("ArrowPoint (2)");
            puli = &object("Puli", {-3, -2, 0});
            truck = &object("Truck", {-20, -3, 0});
            for (int i = 0; i < 2; ++i) wheels.push_back(&object("Wheel", {}, truck));
            layer = &spriteObject("CementLayer", 0);
            particles = &object("Pouring");
            particles->setActive(false);
            anim = &spriteObject("GarmalaAnim");
            tool = &object("Tool", toolAt);
            tool->tag = "tool";
            box(*tool, false);
            Drag& toolDrag = tool->add<Drag>();
            toolDrag.GamrmalaAnim = anim;
            toolDrag.hint = {&toolArrow, game::DragHint::WhileHeld::Hides};

            eng::SceneObject& target = object("SpreadTarget", spreadAt);
            spreadVolume = &box(target, true, {2, 2, 2});
            spreadVolume->setEnabled(false);
            spread = &target.add<CimentClearScript>();
            spreadLayer = &spriteObject("SpreadLayer", 0);
            nextBtn = &object("NextBtn");
            nextBtn->setActive(false);
            spread->cimentlayer = spreadLayer;
            spread->nextBtn = nextBtn;
            spread->GarmalaAnim = anim;

            scene = &object("Controller").add<Scene1>();
            scene->puliWithFrame = puli;
            scene->cimnetlayer = layer;
            scene->partical = particles;
            scene->car = truck;
            for (auto* w : wheels) scene->tyres.push_back(w);
            scene->garmala = tool;
            scene->clearciment = spreadVolume;

            dropAudio = &object("DropAudio");
            dropAudio->setActive(false);
            hook = &object("Hook", hookAt);
            hookVolume = &box(*hook, true);
            auto& trigger = hook->add<PuliTriggerScript>();
            trigger.puli = puli;
            trigger.car = truck;
            trigger.scene1 = scene;
            trigger.dropaudio = dropAudio;

            frame = &object("Frame", frameAt);
            frame->tag = "frame";
            box(*frame, false);
            dragWithHint(*frame, frameArrow, {-0.28f, -1.07f}, {-0.28f, 1.2f});
            frame->add<eng::PhysicsBody>();
            frameParticles = &emitter(object("FrameDust", {}, frame));
        });
    }
    // Presses on the frame and drags it over the hook; the hook reacts at the next physics step.
    void dragFrameOntoHook() {
        press({frameAt.x, frameAt.y});
        moveTo({hookAt.x, hookAt.y});
        frames(2);
    }
    float layerAlpha() const { return layer->get<eng::Sprite>()->color.a; }
    float zAngle(const eng::SceneObject& o) const { return o.localEulerAngles().z; }

    Scene1* scene = nullptr;
    eng::SceneObject *puli, *truck, *layer, *particles, *anim, *tool, *spreadLayer, *nextBtn,
        *dropAudio, *hook, *frame;
    std::vector<eng::SceneObject*> wheels;
    eng::Collider3D *spreadVolume, *hookVolume;
    CimentClearScript* spread = nullptr;
    eng::ParticleEmitter* frameParticles = nullptr;
};

// --- Controller ---------------------------------------------------------------------

TEST_F(Stage1Test, StartShowsTheFrameArrowTurnsTheWheelsAndBringsThePulley) {
    frames(1);
    EXPECT_TRUE(scene->Ismove);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint"), 1);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (1)"), 0);
    // The wheels turn 4 degrees a frame, so the first frame and these nine make 40.
    frames(9);
    for (auto* w : wheels) EXPECT_NEAR(zAngle(*w), 40, 0.01);
    seconds(1);
    EXPECT_NEAR(puli->position().y, 0.57f, 1e-3);
    EXPECT_NEAR(puli->position().x, -3, 1e-4);
}

// Each frame adds about 0.003 to the layer's alpha, and the pour ends when a frame finds it above
// 1. 333 steps give 0.999, which is not enough; 334 give 1.002.
TEST_F(Stage1Test, CementFromAlphaZeroPoursFor334FramesThenTheTruckLeavesAndTheToolComes) {
    frames(1);
    call(*scene, "OnCimentaankBtn");
    EXPECT_TRUE(particles->activeSelf());
    frames(1);
    EXPECT_EQ(world.findAny("ArrowPoint (1)"), nullptr);
    frames(333);  // 334 frames of pouring
    EXPECT_GT(layerAlpha(), 1);
    EXPECT_TRUE(particles->activeSelf());
    frames(1);  // the completion runs in the following frame
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_GT(layerAlpha(), 1);
    // The completing frame adds no further step, which would have brought the alpha to about
    // 1.005.
    EXPECT_LT(layerAlpha(), 1.003f);

    // Counted from the completion, the spreading volume is on by 2 s, the truck is at x -10.14 by
    // 3 s and the tool is at x 3 by 5 s.
    seconds(2);
    EXPECT_TRUE(spreadVolume->enabled());
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (2)"), 1);
    seconds(1);
    EXPECT_NEAR(truck->position().x, -10.14f, 1e-3);
    seconds(2);
    EXPECT_NEAR(tool->position().x, 3, 1e-3);
    EXPECT_FALSE(loggedFault());
}

TEST_F(Stage1Test, LayerStartingAboveOneEndsThePourInTheFirstFrame) {
    layer->get<eng::Sprite>()->color.a = 1.5f;
    call(*scene, "OnCimentaankBtn");
    frames(1);
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_FLOAT_EQ(layerAlpha(), 1.5f);
}

// The layer still has its alpha of about 1.002 from the first pour, so the second press has
// nothing to add and goes straight to the completion.
TEST_F(Stage1Test, PressingTheCementTankAgainRepeatsTheCompletionInTheNextFrame) {
    call(*scene, "OnCimentaankBtn");
    frames(340);
    seconds(2.5f);
    ASSERT_TRUE(spreadVolume->enabled());
    // Turned off by hand so that the second run shows when it enables the volume again.
    spreadVolume->setEnabled(false);

    call(*scene, "OnCimentaankBtn");
    EXPECT_TRUE(particles->activeSelf());
    frames(1);
    EXPECT_FALSE(particles->activeSelf());
    seconds(1.9f);
    EXPECT_FALSE(spreadVolume->enabled());
    seconds(0.2f);
    EXPECT_TRUE(spreadVolume->enabled());  // EnableGarmalaTool was scheduled again
    EXPECT_FALSE(loggedFault());           // the arrow already gone is left alone
}

// The first frame turns the wheels by 4 degrees, and the next five add nothing while Ismove is
// false.
TEST_F(Stage1Test, WheelsStopWhenIsmoveIsClearedAndAnEmptyWheelListIsNoFault) {
    frames(1);
    scene->Ismove = false;
    frames(5);
    for (auto* w : wheels) EXPECT_NEAR(zAngle(*w), 4, 0.01);
    scene->tyres.clear();
    scene->Ismove = true;
    frames(5);
    EXPECT_FALSE(loggedFault());
}

// The index is read when a wait ends, not when the control is pressed: the first wait, due at 3 s,
// already loads the 5 that was passed at 1 s.
TEST_F(Stage1Test, TwoNextPressesWithin3sLoadTheLastIndexOnce) {
    frames(1);
    call(*scene, "NextbtnScene", 4);
    seconds(1);
    call(*scene, "NextbtnScene", 5);
    seconds(1.9f);
    EXPECT_EQ(world.scenes.activeIndex(), 2);
    seconds(0.2f);
    EXPECT_EQ(world.scenes.activeIndex(), 5);
    // The second wait would end at 4 s. It is 3.1 s now and the next 2 s go past that, so a second
    // load would show as a different camera object.
    eng::SceneObject* camera = world.find("Main Camera");
    seconds(2);
    EXPECT_EQ(world.find("Main Camera"), camera) << "the second wait ended with its scene";
}

// --- Pulley hook ----------------------------------------------------------------------

TEST_F(Stage1Test, HookTakesTheFrameOverWhileItIsHeld) {
    frames(1);
    dragFrameOntoHook();
    EXPECT_EQ(world.findAny("ArrowPoint"), nullptr);
    EXPECT_TRUE(dropAudio->activeSelf());
    EXPECT_FALSE(hookVolume->enabled());
    // The hook acts while the finger is still down, so Drag has to go; otherwise the next move
    // would pull the frame off the hook and the release would send it back to its start.
    EXPECT_EQ(frame->get<Drag>(), nullptr);
    EXPECT_EQ(frame->get<eng::PhysicsBody>(), nullptr);
    EXPECT_EQ(frame->parent(), hook);
    EXPECT_TRUE(frameParticles->isPlaying());
    EXPECT_TRUE(near3(frame->localPosition, {0.009999961f, 0.74f, 0}, 1e-6f));
    EXPECT_EQ(frame->localRotation, eng::Quat(1, 0, 0, 0));

    moveTo({0, 0});
    release();  // the finger no longer moves the frame, and it does not jump back
    EXPECT_TRUE(near3(frame->localPosition, {0.009999961f, 0.74f, 0}, 1e-6f));
    EXPECT_FALSE(loggedFault());
}

// A wrong tag leaves the hook's volume on and Drag in place, so the release returns the frame.
// After a real catch the volume is off, and a second tagged frame laid on the hook gets no parent.
TEST_F(Stage1Test, HookIgnoresOtherTagsAndReactsOnce) {
    frame->tag = "Untagged";
    dragFrameOntoHook();
    release();
    EXPECT_TRUE(hookVolume->enabled());
    EXPECT_NE(frame->get<Drag>(), nullptr);
    EXPECT_TRUE(near3(frame->position(), frameAt));

    frame->tag = "frame";
    dragFrameOntoHook();
    release();
    ASSERT_EQ(frame->parent(), hook);
    eng::SceneObject& second = object("Frame", hookAt);
    second.tag = "frame";
    box(second, false);
    frames(3);
    EXPECT_EQ(second.parent(), nullptr);
}

// The checks at 4.8 s and 5.1 s enclose the arrival. Ismove keeps the wheels turning, so it may
// only fall once the truck has stopped, together with the arrow for the next step.
TEST_F(Stage1Test, TruckArrives5sAfterTheFrameIsFixed) {
    frames(1);
    dragFrameOntoHook();
    seconds(1);
    EXPECT_NEAR(puli->position().y, 4.33f, 1e-3);
    seconds(3.8f);
    EXPECT_TRUE(scene->Ismove);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (1)"), 0);
    seconds(0.3f);
    EXPECT_FALSE(scene->Ismove);
    EXPECT_FLOAT_EQ(arrowAlpha("ArrowPoint (1)"), 1);
    EXPECT_NEAR(truck->position().x, -0.14f, 1e-3);
}

// --- Spreading target -------------------------------------------------------------------

class Stage1Spread : public Stage1Test {
  protected:
    void SetUp() override {
        Stage1Test::SetUp();
        spreadVolume->setEnabled(true);
        tool->localPosition = spreadAt;
    }
    float spreadAlpha() const { return spreadLayer->get<eng::Sprite>()->color.a; }
};

TEST_F(Stage1Spread, ToolInsideFor334StepsSpreadsTheCementThenIsPutAway) {
    world.physics.step();  // the tool enters: the first of 334 steps inside
    EXPECT_NEAR(spreadAlpha(), 0.003f, 1e-6) << "the step of the entry spreads too";
    for (int i = 0; i < 333; ++i) world.physics.step();
    EXPECT_GT(spreadAlpha(), 1);
    EXPECT_TRUE(tool->activeSelf());
    world.physics.step();
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_FALSE(anim->activeSelf());
    EXPECT_TRUE(nextBtn->activeSelf());
    frames(1);
    EXPECT_EQ(world.findAny("ArrowPoint (2)"), nullptr);
}

TEST_F(Stage1Spread, LeavingPausesTheSpreadingAndOtherTagsDoNothing) {
    for (int i = 0; i < 100; ++i) world.physics.step();
    float reached = spreadAlpha();
    EXPECT_NEAR(reached, 0.3f, 1e-3);
    tool->localPosition = toolAt;
    for (int i = 0; i < 10; ++i) world.physics.step();
    EXPECT_FLOAT_EQ(spreadAlpha(), reached);

    tool->tag = "Untagged";
    tool->localPosition = spreadAt;
    for (int i = 0; i < 10; ++i) world.physics.step();
    EXPECT_FLOAT_EQ(spreadAlpha(), reached);
    tool->tag = "tool";
    world.physics.step();  // still overlapping: a stay step
    EXPECT_NEAR(spreadAlpha(), reached + 0.003f, 1e-5);
}

TEST_F(Stage1Spread, ALayerAboveOneFinishesInTheFirstStepWithTheToolInside) {
    spreadLayer->get<eng::Sprite>()->color.a = 1.5f;
    world.physics.step();
    EXPECT_FALSE(tool->activeSelf());
    EXPECT_TRUE(nextBtn->activeSelf());
}

TEST_F(Stage1Spread, ToolPutAwayWhileHeldDoesNotJumpBack) {
    spreadLayer->get<eng::Sprite>()->color.a = 1.5f;  // completes at its first step inside
    tool->localPosition = toolAt;
    press({toolAt.x, toolAt.y});
    moveTo({spreadAt.x, spreadAt.y});
    frames(3);
    ASSERT_FALSE(tool->activeSelf());
    release();
    EXPECT_TRUE(near3(tool->position(), spreadAt));
    EXPECT_FALSE(loggedFault());
}

}  // namespace
}  // namespace game_test
