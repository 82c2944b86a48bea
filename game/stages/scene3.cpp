/*
 * Plays stage 3 as a row of presses in which each step brings in the control for the next, so the
 * order of allBtns is the order of play. The first six steps share place, which moves the object
 * at once and leaves the effects and the swap of controls to PlayPartical. The car has its own
 * timed routine, which ends by showing the control that leaves the stage.
 */
#include "game/stages/scene3.hpp"

#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"
#include "game/stages/next_stage.hpp"
#include "game/stages/stage_moves.hpp"

namespace game {

namespace {
constexpr float shownX = -0.01354218f;  // local x of a step control in view
constexpr float hiddenX = -1.21f;       // local x of a step control out of view
// Index of the car's control in allBtns, straight after the placement steps 0 to 5.
constexpr std::size_t carStep = 6;
constexpr float carY = -0.7753261f;
}  // namespace

void Scene3::describe(eng::TypeBuilder<Scene3>& t) {
    t.field<&Scene3::allBtns>("allBtns");
    t.field<&Scene3::chokat>("chokat");
    t.field<&Scene3::door>("door");
    t.field<&Scene3::window>("window");
    t.field<&Scene3::wood>("wood");
    t.field<&Scene3::car>("car");
    t.field<&Scene3::cimentlayer>("cimentlayer");
    t.field<&Scene3::chokatpartical>("chokatpartical");
    t.field<&Scene3::doorpartical>("doorpartical");
    t.field<&Scene3::windowpartical>("windowpartical");
    t.field<&Scene3::woodpartical1>("woodpartical1");
    t.field<&Scene3::woodpartical2>("woodpartical2");
    t.field<&Scene3::woodpartical3>("woodpartical3");
    t.field<&Scene3::cimentPart>("cimentPart");
    t.field<&Scene3::levelno>("levelno");
    t.field<&Scene3::nextbtn>("nextbtn");
    t.field<&Scene3::dumAudio>("dumAudio");
    t.method<&Scene3::OnChokatBtnClick>("OnChokatBtnClick");
    t.method<&Scene3::OnWindowBtnClick>("OnWindowBtnClick");
    t.method<&Scene3::OnDoorBtnClick>("OnDoorBtnClick");
    t.method<&Scene3::OnWoodBtnClick1>("OnWoodBtnClick1");
    t.method<&Scene3::OnWoodBtnClick2>("OnWoodBtnClick2");
    t.method<&Scene3::OnWoodBtnClick3>("OnWoodBtnClick3");
    t.method<&Scene3::OnCarBtnClick>("OnCarBtnClick");
    t.method<&Scene3::NextbtnScene>("NextbtnScene");
}

// Only control 0 is brought in here; the later ones arrive through PlayPartical.
void Scene3::onEnable() { slideLocal(*entryAt(allBtns, 0, "allBtns"), shownX); }

// The pressed index also selects the control that follows it. The last wooden piece passes 5 and
// so brings in entry 6, the car's control, which is why allBtns needs seven entries.
void Scene3::place(const eng::Ref<eng::SceneObject>& object, eng::Vec2 local,
                   const eng::Ref<eng::ParticleEmitter>& part, std::size_t pressed) {
    slideLocal(*object, local.x, local.y);
    startRoutine(PlayPartical(part, entryAt(allBtns, pressed, "allBtns"),
                              entryAt(allBtns, pressed + 1, "allBtns")));
}

void Scene3::OnChokatBtnClick() { place(chokat, {2.319736f, -1.166421f}, chokatpartical, 0); }
void Scene3::OnWindowBtnClick() { place(window, {-0.9154612f, -1.369597f}, windowpartical, 1); }
// The door goes to the same spot as its frame, so the two positions must be changed together.
void Scene3::OnDoorBtnClick() { place(door, {2.319736f, -1.166421f}, doorpartical, 2); }
void Scene3::OnWoodBtnClick1() {
    place(entryAt(wood, 0, "wood"), {-1.121472f, 0.5670565f}, woodpartical1, 3);
}
void Scene3::OnWoodBtnClick2() {
    place(entryAt(wood, 1, "wood"), {0.223734f, 1.082028f}, woodpartical2, 4);
}
void Scene3::OnWoodBtnClick3() {
    place(entryAt(wood, 2, "wood"), {1.517821f, 1.583487f}, woodpartical3, 5);
}

// The references are taken by value because the routine outlives the call that starts it; after
// the wait, parameters bound to the caller's objects could dangle.
eng::TimedRoutine Scene3::PlayPartical(eng::Ref<eng::ParticleEmitter> part,
                                       eng::Ref<eng::SceneObject> OutObj,
                                       eng::Ref<eng::SceneObject> ComingObj) {
    co_await eng::WaitSeconds{1};
    part->play();
    dumAudio->play();
    slideLocal(*OutObj, hiddenX);
    slideLocal(*ComingObj, shownX);
}

eng::AudioSource& Scene3::pouringSound() const {
    return requirePart<eng::AudioSource>(cimentPart->object(), "AudioSource");
}

void Scene3::OnCarBtnClick() {
    slideLocal(*car, 2.65f, carY);
    // The car's control leaves at once, without the 1 s wait of the other steps, and no step
    // control replaces it.
    slideLocal(*entryAt(allBtns, carStep, "allBtns"), hiddenX);
    startRoutine(waitForCement());
}

// Counted from the press, the pour starts at 1 s, the layer appears at 3 s, the pour stops at 4 s,
// the car leaves at 5 s and the next control shows at 6 s.
eng::TimedRoutine Scene3::waitForCement() {
    co_await eng::WaitSeconds{1};  // the car has arrived
    cimentPart->play();
    pouringSound().play();
    co_await eng::WaitSeconds{2};
    cimentlayer->setActive(true);
    co_await eng::WaitSeconds{1};
    cimentPart->stop();
    pouringSound().stop();
    co_await eng::WaitSeconds{1};
    // Keeps the height used on arrival, so the car moves only sideways.
    slideLocal(*car, 10.f, carY);  // drives off
    co_await eng::WaitSeconds{1};
    nextbtn->setActive(true);
}

void Scene3::NextbtnScene(int index) {
    // Overwrites any value set through the registered field before nextload reads it.
    levelno = index;
    startRoutine(nextload());
}

eng::TimedRoutine Scene3::nextload() { return loadAfterDelay(world(), levelno); }

}  // namespace game
