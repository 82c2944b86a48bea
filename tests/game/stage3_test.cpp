// Stage 3: the seven step controls, the car's cement and the next control.
#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_emitter.hpp"
#include "game/stages/scene3.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// The seven controls start at parkedX. One slides to shownX when its turn comes and to hiddenX
// once it has been used.
constexpr float parkedX = -5;
constexpr float shownX = -0.01354218f;
constexpr float hiddenX = -1.21f;

// Scene3 works as a relay: a handler moves one object into place, plays its particles and a shared
// thud on landing, then hides its own control and brings in the next. The last control starts the
// car's cement sequence instead. The objects to be placed start at (9, 9), far from their targets.
class Stage3Test : public GameTest {
  protected:
    void SetUp() override {
        openScene(4, [&] {
            for (int i = 0; i < 7; ++i)
                buttons.push_back(&object("Step" + std::to_string(i), {parkedX, -i * 1.f, 0}));
            auto emitterNamed = [&](const char* name) { return &emitter(object(name)); };
            eng::SceneObject& controller = object("Controller");
            controller.setActive(false);  // its enable hook runs once the fields are set
            scene = &controller.add<Scene3>();
            for (auto* b : buttons) scene->allBtns.push_back(b);
            scene->chokat = &object("DoorFrame", {9, 9, 1});
            scene->window = &object("Window", {9, 9, 1});
            scene->door = &object("Door", {9, 9, 1});
            for (int i = 0; i < 3; ++i) scene->wood.push_back(&object("Wood", {9, 9, 1}));
            scene->car = &object("Car", {-12, -0.7753261f, 0});
            cement = &object("CementLayer");
            cement->setActive(false);
            scene->cimentlayer = cement;
            scene->chokatpartical = emitterNamed("DoorFrameDust");
            scene->windowpartical = emitterNamed("WindowDust");
            scene->doorpartical = emitterNamed("DoorDust");
            scene->woodpartical1 = emitterNamed("WoodDust1");
            scene->woodpartical2 = emitterNamed("WoodDust2");
            scene->woodpartical3 = emitterNamed("WoodDust3");
            pouring = emitterNamed("Pouring");
            // The sound sits on the emitter's own object. Scene3 is handed just the emitter, yet
            // it has to start and stop both.
            pouringSound = &sound(pouring->object());
            scene->cimentPart = pouring;
            // NextbtnScene must replace this value; if it were kept, the load would not reach the
            // index that was passed.
            scene->levelno = 99;
            nextBtn = &object("NextBtn");
            nextBtn->setActive(false);
            scene->nextbtn = nextBtn;
            thud = &sound(object("Thud"));
            scene->dumAudio = thud;
            controller.setActive(true);
        });
    }
    float x(std::size_t button) const { return buttons[button]->localPosition.x; }

    Scene3* scene = nullptr;
    std::vector<eng::SceneObject*> buttons;
    eng::SceneObject *cement, *nextBtn;
    eng::ParticleEmitter* pouring = nullptr;
    eng::AudioSource *pouringSound, *thud;
};

TEST_F(Stage3Test, FirstControlIsInViewASecondAfterTheStartAndTheOthersWait) {
    seconds(1);
    EXPECT_NEAR(x(0), shownX, 1e-4);
    for (std::size_t i = 1; i < 7; ++i) EXPECT_FLOAT_EQ(x(i), parkedX) << i;
}

// Each case has two phases of about 1 s. Nothing plays at 0.95 s, the object has landed with dust
// and thud at 1.05 s, and the controls have changed places at 2.05 s.
TEST_F(Stage3Test, EachPlacementLandsItsObjectThenMarksItAndSwapsTheControls) {
    struct Case {
        const char* handler;
        eng::Vec2 place;
        // A pointer to member, so that one loop can read a different emitter of the scene for each
        // case.
        eng::Ref<eng::ParticleEmitter> Scene3::*particles;
        std::size_t out;
    };
    const Case cases[] = {
        {"OnChokatBtnClick", {2.319736f, -1.166421f}, &Scene3::chokatpartical, 0},
        {"OnWindowBtnClick", {-0.9154612f, -1.369597f}, &Scene3::windowpartical, 1},
        {"OnDoorBtnClick", {2.319736f, -1.166421f}, &Scene3::doorpartical, 2},
        {"OnWoodBtnClick1", {-1.121472f, 0.5670565f}, &Scene3::woodpartical1, 3},
        {"OnWoodBtnClick2", {0.223734f, 1.082028f}, &Scene3::woodpartical2, 4},
        {"OnWoodBtnClick3", {1.517821f, 1.583487f}, &Scene3::woodpartical3, 5},
    };
    // Must keep the order of cases, since i indexes both. The moves change x and y but leave the z
    // of 1 from SetUp.
    eng::SceneObject* const moved[] = {scene->chokat.get(),  scene->window.get(),
                                       scene->door.get(),    scene->wood[0].get(),
                                       scene->wood[1].get(), scene->wood[2].get()};
    seconds(1);
    for (std::size_t i = 0; i < 6; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.handler);
        // One source serves all the placements, so the previous thud is cut before the check for
        // silence.
        thud->stop();
        call(*scene, c.handler);
        seconds(0.95f);
        EXPECT_FALSE((scene->*c.particles)->isPlaying());
        EXPECT_FALSE(thud->isPlaying());
        seconds(0.1f);
        EXPECT_TRUE(near3(moved[i]->localPosition, {c.place.x, c.place.y, 1}));
        EXPECT_TRUE((scene->*c.particles)->isPlaying());
        EXPECT_TRUE(thud->isPlaying());
        seconds(1);
        EXPECT_NEAR(x(c.out), hiddenX, 1e-4);
        EXPECT_NEAR(x(c.out + 1), shownX, 1e-4);
        // In the last case control 6 comes in, and index 7 would be past the end of the list.
        if (c.out + 2 < 7) {
            EXPECT_FLOAT_EQ(x(c.out + 2), parkedX);
        }
    }
    EXPECT_FALSE(loggedFault());
}

// Particles and thud are stopped in between, so playing again must come from the second press. The
// target is a fixed place, so the repeat does not carry the object any further.
TEST_F(Stage3Test, ControlPressedTwiceRepeatsItsWholeReaction) {
    seconds(1);
    call(*scene, "OnChokatBtnClick");
    seconds(1.05f);
    scene->chokatpartical->stop();
    thud->stop();
    call(*scene, "OnChokatBtnClick");
    seconds(1.05f);
    EXPECT_TRUE(scene->chokatpartical->isPlaying());
    EXPECT_TRUE(thud->isPlaying());
    seconds(1);
    EXPECT_NEAR(x(0), hiddenX, 1e-4);
    EXPECT_NEAR(x(1), shownX, 1e-4);
    EXPECT_TRUE(near3(scene->chokat->localPosition, {2.319736f, -1.166421f, 1}));
}

// The car stops and the pour starts at 1 s, the layer appears at 3 s and the pour ends at 4 s. By
// 6 s the car has driven off to x 10 and the next control is shown.
TEST_F(Stage3Test, CarBringsTheCementAndTheNextControlFollowsAt6s) {
    call(*scene, "OnCarBtnClick");
    seconds(0.95f);
    EXPECT_FALSE(pouring->isPlaying());
    seconds(0.1f);  // 1 s
    EXPECT_TRUE(near3(scene->car->localPosition, {2.65f, -0.7753261f, 0}));
    EXPECT_NEAR(x(6), hiddenX, 1e-4);
    EXPECT_TRUE(pouring->isPlaying());
    EXPECT_TRUE(pouringSound->isPlaying());
    seconds(1.9f);  // 2.95 s
    EXPECT_FALSE(cement->activeSelf());
    seconds(0.1f);
    EXPECT_TRUE(cement->activeSelf());
    seconds(1);  // 4.05 s
    EXPECT_FALSE(pouring->isPlaying());
    EXPECT_FALSE(pouringSound->isPlaying());
    seconds(1.9f);  // 5.95 s
    EXPECT_FALSE(nextBtn->activeSelf());
    seconds(0.1f);
    EXPECT_TRUE(near3(scene->car->localPosition, {10, -0.7753261f, 0}));
    EXPECT_TRUE(nextBtn->activeSelf());
}

// The second press does not cancel the first sequence. Presses at 0 and 0.5 s start pours at 1 and
// 1.5 s; by 6.05 s both have ended and the first sequence has shown the next control.
TEST_F(Stage3Test, CarPressedTwiceRunsTwoCementSequences) {
    call(*scene, "OnCarBtnClick");
    seconds(0.5f);
    call(*scene, "OnCarBtnClick");
    seconds(0.7f);  // 1.2 s: the first pour runs
    ASSERT_TRUE(pouring->isPlaying());
    pouring->stop();
    seconds(0.35f);  // 1.55 s: the second sequence plays it again
    EXPECT_TRUE(pouring->isPlaying());
    seconds(4.5f);
    EXPECT_FALSE(pouring->isPlaying());
    EXPECT_TRUE(nextBtn->activeSelf());
    EXPECT_FALSE(loggedFault());
}

// The handler stores its argument in levelno at once, in place of 99, and the load follows 3 s
// later.
TEST_F(Stage3Test, NextControlLoadsTheIndexItPassesNotTheScenesValue) {
    call(*scene, "NextbtnScene", 5);
    EXPECT_EQ(scene->levelno, 5);
    seconds(2.9f);
    EXPECT_EQ(world.scenes.activeIndex(), 4);
    seconds(0.2f);
    EXPECT_EQ(world.scenes.activeIndex(), 5);
}

// With two entries left the handler cannot reach wood[2], which is logged as a fault. That happens
// before any control is sent off, so controls 5 and 6 are still parked after 3 s.
TEST_F(Stage3Test, ShortWoodListStopsTheHandlerBeforeItMovesAnything) {
    scene->wood.resize(2);
    call(*scene, "OnWoodBtnClick3");
    EXPECT_TRUE(loggedFault());
    seconds(3);
    EXPECT_FLOAT_EQ(x(5), parkedX);
    EXPECT_FLOAT_EQ(x(6), parkedX);
}

}  // namespace
}  // namespace game_test
