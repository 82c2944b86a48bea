#pragma once
// Scene4: runs stage 4, the finishing of the building, played with controls
// only: roof, clock, paint, stickers and tag, always in this order. Each
// category's control slides in when the one before is finished. Roof, paint and
// stickers slide in three choice controls; a choice shows at once and an OK
// control finishes the category, then goes (its click heard in full first). Every roof pressed
// lands and is drawn above every roof pressed before. 3 s after the tag the win panel comes in,
// with rate, home and retry.
#include <vector>

#include "engine/render/particle_emitter.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class Scene4 : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> okBtn;         // roof OK control
    eng::Ref<eng::SceneObject> okBtnpaint;    // paint OK control
    eng::Ref<eng::SceneObject> okBtnSticker;  // sticker OK control, as the sticker choices show it
    eng::Ref<eng::SceneObject> roofBtnMain;   // roof category control
    eng::Ref<eng::SceneObject> clockbtnMain;  // clock control
    eng::Ref<eng::SceneObject> paint;         // paint category control
    eng::Ref<eng::SceneObject> paintsbtns;    // group of the three paint choices
    eng::Ref<eng::SceneObject> stickerbtn;    // sticker category control
    eng::Ref<eng::SceneObject> stickersbtns;  // group of the three sticker choices
    eng::Ref<eng::SceneObject> tagbtn;        // tag control
    std::vector<eng::Ref<eng::SceneObject>> roofs;      // the 3 roofs, each with a sprite
    std::vector<eng::Ref<eng::SceneObject>> roofsBtns;  // the 3 roof choice controls
    std::vector<eng::Ref<eng::ParticleEmitter>>
        roofPartical;                                  // per roof; its object holds the thud
    std::vector<eng::Ref<eng::SceneObject>> paints;    // the 3 paint finishes
    std::vector<eng::Ref<eng::SceneObject>> stickers;  // the 3 sticker decorations
    eng::Ref<eng::SceneObject> clock;
    int count = 2;  // sorting order last given to a roof
    eng::Ref<eng::SceneObject> tag;
    eng::Ref<eng::SceneObject> LevelWinPanal;  // the win panel
    eng::Ref<eng::SceneObject> stickerokbtn;   // sticker OK control, as the tag control hides it

    // Slides the roof category control into view.
    void onEnable() override;

    void OnRoofBtnClick();
    void OnRoof1BtnClick();
    void OnRoof2BtnClick();
    void OnRoof3BtnClick();
    void okbtnForRoof();
    void OnClockbtnClick();
    void OnPaintbtnClick();
    void Onpaint1Click();
    void Onpaint2Click();
    void Onpaint3Click();
    void PaintOkbtn();
    void OnStickerbtnClick();
    void OnStickerr1Click();
    void OnStickerr2Click();
    void OnStickerr3Click();
    void OnStickerOkbtn();
    void OnTagBtnClick();

    eng::TimedRoutine waitForDhum(
        eng::Ref<eng::SceneObject> obj);  // 1 s, then obj's audio source plays
    eng::TimedRoutine waitToWin();        // 3 s, then the win panel comes in

    static void describe(eng::TypeBuilder<Scene4>& t);

  private:
    // The win panel's controls.
    void onRateBtnClick();
    void Onhomeclick();
    void OnRetryClick();

    // A choice's OK control comes up, taking taps; and, once tapped, takes no
    // more and goes when its click has been heard.
    static void offerOk(eng::SceneObject& ok);
    void retireOk(eng::SceneObject& ok);
    eng::TimedRoutine hideAfterClick(eng::Ref<eng::SceneObject> ok);

    void chooseRoof(std::size_t index);
    void choosePaint(std::size_t index);
    void chooseSticker(std::size_t index);
};

}  // namespace game
