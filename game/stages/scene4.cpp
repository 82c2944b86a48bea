#include "game/stages/scene4.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/content/build_settings.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/ui/controls.hpp"
#include "game/flow/build_indices.hpp"
#include "game/scene_access.hpp"
#include "game/stages/stage_moves.hpp"

namespace game {

namespace {

constexpr float categoryShownX = -3.06f;  // local x of a category control in view
constexpr float roofPlacedY = 1.248816f;
constexpr float thudDelay = 1;         // seconds from a roof's press to its thud
constexpr float winDelay = 3;          // seconds from the tag to the win panel
constexpr float okClickLength = 0.1f;  // seconds: the OK control's click, heard before it goes

// Shows entry index of a set of three and hides the other two, in index order.
void showOnly(const std::vector<eng::Ref<eng::SceneObject>>& set, std::size_t index,
              std::string_view field) {
    // Every entry is set on each call, so the earlier choice need not be remembered: index 1 turns
    // 0 off, 1 on and 2 off. The set must hold at least three entries, and entries past the third
    // would keep their state.
    for (std::size_t i = 0; i < 3; ++i) entryAt(set, i, field)->setActive(i == index);
}

}  // namespace

void Scene4::describe(eng::TypeBuilder<Scene4>& t) {
    t.field<&Scene4::okBtn>("okBtn");
    t.field<&Scene4::okBtnpaint>("okBtnpaint");
    t.field<&Scene4::okBtnSticker>("okBtnSticker");
    t.field<&Scene4::roofBtnMain>("roofBtnMain");
    t.field<&Scene4::clockbtnMain>("clockbtnMain");
    t.field<&Scene4::paint>("paint");
    t.field<&Scene4::paintsbtns>("paintsbtns");
    t.field<&Scene4::stickerbtn>("stickerbtn");
    t.field<&Scene4::stickersbtns>("stickersbtns");
    t.field<&Scene4::tagbtn>("tagbtn");
    t.field<&Scene4::roofs>("roofs");
    t.field<&Scene4::roofsBtns>("roofsBtns");
    t.field<&Scene4::roofPartical>("roofPartical");
    t.field<&Scene4::paints>("paints");
    t.field<&Scene4::stickers>("stickers");
    t.field<&Scene4::clock>("clock");
    // As a registered field, count can start from a value set in the scene, which decides the
    // drawing order of the first roof pressed.
    t.field<&Scene4::count>("count");
    t.field<&Scene4::tag>("tag");
    t.field<&Scene4::LevelWinPanal>("LevelWinPanal");
    t.field<&Scene4::stickerokbtn>("stickerokbtn");
    t.method<&Scene4::OnRoofBtnClick>("OnRoofBtnClick");
    t.method<&Scene4::OnRoof1BtnClick>("OnRoof1BtnClick");
    t.method<&Scene4::OnRoof2BtnClick>("OnRoof2BtnClick");
    t.method<&Scene4::OnRoof3BtnClick>("OnRoof3BtnClick");
    t.method<&Scene4::okbtnForRoof>("okbtnForRoof");
    t.method<&Scene4::OnClockbtnClick>("OnClockbtnClick");
    t.method<&Scene4::OnPaintbtnClick>("OnPaintbtnClick");
    t.method<&Scene4::Onpaint1Click>("Onpaint1Click");
    t.method<&Scene4::Onpaint2Click>("Onpaint2Click");
    t.method<&Scene4::Onpaint3Click>("Onpaint3Click");
    t.method<&Scene4::PaintOkbtn>("PaintOkbtn");
    t.method<&Scene4::OnStickerbtnClick>("OnStickerbtnClick");
    t.method<&Scene4::OnStickerr1Click>("OnStickerr1Click");
    t.method<&Scene4::OnStickerr2Click>("OnStickerr2Click");
    t.method<&Scene4::OnStickerr3Click>("OnStickerr3Click");
    t.method<&Scene4::OnStickerOkbtn>("OnStickerOkbtn");
    t.method<&Scene4::OnTagBtnClick>("OnTagBtnClick");
    t.method<&Scene4::onRateBtnClick>("onRateBtnClick");
    t.method<&Scene4::Onhomeclick>("Onhomeclick");
    t.method<&Scene4::OnRetryClick>("OnRetryClick");
}

// Starts the row of categories; the other category controls are brought in by the handlers below.
void Scene4::onEnable() { slideLocal(*roofBtnMain, categoryShownX); }

// --- Roof and clock -------------------------------------------------------------

void Scene4::OnRoofBtnClick() {
    slideLocal(*entryAt(roofsBtns, 0, "roofsBtns"), 3.f);
    slideLocal(*entryAt(roofsBtns, 1, "roofsBtns"), 3.5f);
    slideLocal(*entryAt(roofsBtns, 2, "roofsBtns"), 3.f);
}

void Scene4::OnRoof1BtnClick() { chooseRoof(0); }
void Scene4::OnRoof2BtnClick() { chooseRoof(1); }
void Scene4::OnRoof3BtnClick() { chooseRoof(2); }

void Scene4::chooseRoof(std::size_t index) {
    const eng::Ref<eng::SceneObject>& roof = entryAt(roofs, index, "roofs");
    slideLocal(*roof, std::nullopt, roofPlacedY);
    const eng::Ref<eng::ParticleEmitter>& landing = entryAt(roofPartical, index, "roofPartical");
    landing->play();
    startRoutine(waitForDhum(landing->object()));
    // The roof pressed last is drawn above every roof pressed before.
    count += 1;
    requirePart<eng::Sprite>(*roof, "Sprite").sortingOrder = count;
    offerOk(*okBtn);
}

// Takes obj by value so that the reference is still held in the routine after the wait.
eng::TimedRoutine Scene4::waitForDhum(eng::Ref<eng::SceneObject> obj) {
    co_await eng::WaitSeconds{thudDelay};
    requirePart<eng::AudioSource>(*obj, "AudioSource").play();
}

void Scene4::offerOk(eng::SceneObject& ok) {
    ok.setActive(true);
    if (auto* button = ok.get<eng::Button>()) button->interactable = true;
}

void Scene4::retireOk(eng::SceneObject& ok) {
    if (auto* button = ok.get<eng::Button>()) button->interactable = false;
    startRoutine(hideAfterClick(ok));
}

eng::TimedRoutine Scene4::hideAfterClick(eng::Ref<eng::SceneObject> ok) {
    co_await eng::WaitSeconds{okClickLength};
    ok->setActive(false);
}

void Scene4::okbtnForRoof() {
    retireOk(*okBtn);
    for (std::size_t i = 0; i < 3; ++i) slideLocal(*entryAt(roofsBtns, i, "roofsBtns"), -1.f);
    slideLocal(*roofBtnMain, -6.65f);
    slideLocal(*clockbtnMain, categoryShownX);
}

void Scene4::OnClockbtnClick() {
    // The roof's confirming control stays active until this press, not just until okbtnForRoof.
    okBtn->setActive(false);
    slideLocal(*clockbtnMain, -6.47f);
    slideLocal(*clock, 7.5f);
    // The clock has nothing to choose or confirm, so the paint control comes in with the same
    // press.
    slideLocal(*paint, categoryShownX);
}

// --- Paint ----------------------------------------------------------------------

void Scene4::OnPaintbtnClick() { slideLocal(*paintsbtns, 2.1f); }

void Scene4::Onpaint1Click() { choosePaint(0); }
void Scene4::Onpaint2Click() { choosePaint(1); }
void Scene4::Onpaint3Click() { choosePaint(2); }

void Scene4::choosePaint(std::size_t index) {
    showOnly(paints, index, "paints");
    offerOk(*okBtnpaint);
}

void Scene4::PaintOkbtn() {
    retireOk(*okBtnpaint);
    slideLocal(*paintsbtns, -4.233325f);
    slideLocal(*paint, -4.233325f);
    slideLocal(*stickerbtn, categoryShownX);
}

// --- Stickers and tag -------------------------------------------------------------

void Scene4::OnStickerbtnClick() {
    // As with the roof, the confirming control of the finished category goes away when the next
    // category is opened.
    okBtnpaint->setActive(false);
    slideLocal(*stickersbtns, -1.05f);
}

void Scene4::OnStickerr1Click() { chooseSticker(0); }
void Scene4::OnStickerr2Click() { chooseSticker(1); }
void Scene4::OnStickerr3Click() {
    chooseSticker(2);
    tagbtn->setActive(true);
}

void Scene4::chooseSticker(std::size_t index) {
    showOnly(stickers, index, "stickers");
    offerOk(*okBtnSticker);
}

void Scene4::OnStickerOkbtn() {
    retireOk(*okBtnSticker);
    slideLocal(*tagbtn, categoryShownX);
    slideLocal(*stickersbtns, -4.813097f);
    slideLocal(*stickerbtn, -10.f);
}

void Scene4::OnTagBtnClick() {
    stickerokbtn->setActive(false);
    slideLocal(*tag, 3.449158f);
    slideLocal(*tagbtn, -4.813097f);
    // The 3 s run from the press, so they include the time the tag needs to slide in.
    startRoutine(waitToWin());
}

eng::TimedRoutine Scene4::waitToWin() {
    co_await eng::WaitSeconds{winDelay};
    // The panel is activated before its slide, so that it can be seen moving to the local origin.
    LevelWinPanal->setActive(true);
    slideLocal(*LevelWinPanal, 0.f, 0.f);
}

// --- Win panel --------------------------------------------------------------------

void Scene4::onRateBtnClick() { world().platform.openLink(eng::buildSettings().storePage); }

// Loads at once, without the 3 s wait that the earlier stages put before their next stage.
void Scene4::Onhomeclick() { world().scenes.load(mainMenuIndex); }

// A retry goes back to stage 1 and does not repeat this stage alone.
void Scene4::OnRetryClick() { world().scenes.load(stage1Index); }

}  // namespace game
