// Stage 4: roof, clock, paint, stickers, tag and the win panel.
#include "engine/audio/audio_source.hpp"
#include "engine/content/build_settings.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/ui/controls.hpp"
#include "game/stages/scene4.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// The places that things slide to in this stage lie between x -10 and 7.5, so 20 cannot be
// mistaken for an arrival.
constexpr float parkedX = 20;

class Stage4Test : public GameTest {
  protected:
    void SetUp() override {
        openScene(5, [&] {
            auto parked = [&](const std::string& name, bool active = true) {
                eng::SceneObject& o = object(name, {parkedX, 0, 2});
                o.setActive(active);
                return &o;
            };
            eng::SceneObject& controller = object("Controller");
            controller.setActive(false);  // its enable hook runs once the fields are set
            scene = &controller.add<Scene4>();
            Scene4& s = *scene;
            s.okBtn = parked("RoofOk", false);
            s.okBtnpaint = parked("PaintOk", false);
            s.okBtnSticker = parked("StickerOk", false);
            s.stickerokbtn = s.okBtnSticker;
            s.roofBtnMain = parked("RoofBtn");
            s.clockbtnMain = parked("ClockBtn");
            s.paint = parked("PaintBtn");
            s.paintsbtns = parked("PaintChoices");
            s.stickerbtn = parked("StickerBtn");
            s.stickersbtns = parked("StickerChoices");
            s.tagbtn = parked("TagBtn", false);
            s.clock = parked("Clock");
            s.tag = parked("Tag");
            s.LevelWinPanal = parked("WinPanel", false);
            for (int i = 0; i < 3; ++i) {
                eng::SceneObject& roof = object("Roof" + std::to_string(i), {0, 8, 1});
                roof.add<eng::Sprite>().sortingOrder = 1;
                s.roofs.push_back(&roof);
                s.roofsBtns.push_back(parked("RoofChoice" + std::to_string(i)));
                eng::SceneObject& dust = object("RoofDust" + std::to_string(i));
                s.roofPartical.push_back(&emitter(dust));
                thuds.push_back(&sound(dust));
                s.paints.push_back(parked("Paint" + std::to_string(i), false));
                s.stickers.push_back(parked("Sticker" + std::to_string(i), false));
            }
            controller.setActive(true);
        });
    }
    static float x(const eng::Ref<eng::SceneObject>& o) { return o->localPosition.x; }
    static std::vector<bool> actives(const std::vector<eng::Ref<eng::SceneObject>>& set) {
        std::vector<bool> out;
        for (auto& o : set) out.push_back(o->activeSelf());
        return out;
    }
    int order(std::size_t roof) const {
        return scene->roofs[roof]->get<eng::Sprite>()->sortingOrder;
    }

    Scene4* scene = nullptr;
    std::vector<eng::AudioSource*> thuds;
};

// SetUp has already enabled the controller once. Parking the control again before the controller
// is switched off and on makes a second slide visible, while count keeps the 3 from the roof
// press.
TEST_F(Stage4Test, EnableHookSlidesTheRoofControlInAgainButKeepsCount) {
    EXPECT_EQ(scene->count, 2);
    seconds(1);
    EXPECT_NEAR(x(scene->roofBtnMain), -3.06f, 1e-4);
    call(*scene, "OnRoof1BtnClick");
    scene->roofBtnMain->localPosition.x = parkedX;
    scene->object().setActive(false);
    scene->object().setActive(true);
    seconds(1);
    EXPECT_NEAR(x(scene->roofBtnMain), -3.06f, 1e-4);
    EXPECT_EQ(scene->count, 3);
}

// A press raises count and gives the new value to its roof as sorting order. From 2, pressing
// roofs 1, 2 and 1 again yields 3, 4 and 5, so the first roof ends at 5 over the second at 4, and
// the untouched third stays at 1.
TEST_F(Stage4Test, RoofPressedLastIsDrawnOnTop) {
    call(*scene, "OnRoofBtnClick");
    seconds(1);
    EXPECT_NEAR(x(scene->roofsBtns[0]), 3, 1e-4);
    EXPECT_NEAR(x(scene->roofsBtns[1]), 3.5f, 1e-4);
    EXPECT_NEAR(x(scene->roofsBtns[2]), 3, 1e-4);

    call(*scene, "OnRoof1BtnClick");
    EXPECT_TRUE(scene->okBtn->activeSelf());
    EXPECT_TRUE(scene->roofPartical[0]->isPlaying());
    EXPECT_EQ(order(0), 3);
    // The dust starts with the press, but the thud waits about 1 s for the roof to land.
    seconds(0.95f);
    EXPECT_FALSE(thuds[0]->isPlaying());
    seconds(0.1f);
    EXPECT_TRUE(thuds[0]->isPlaying());
    call(*scene, "OnRoof2BtnClick");
    call(*scene, "OnRoof1BtnClick");
    seconds(1.05f);
    EXPECT_EQ(order(0), 5);
    EXPECT_EQ(order(1), 4);
    EXPECT_EQ(order(2), 1);
    EXPECT_TRUE(thuds[1]->isPlaying());
    EXPECT_FALSE(thuds[2]->isPlaying());
    EXPECT_FALSE(scene->roofPartical[2]->isPlaying());
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_TRUE(near3(scene->roofs[i]->localPosition, {0, 1.248816f, 1}));
    EXPECT_TRUE(near3(scene->roofs[2]->localPosition, {0, 8, 1}));
}

TEST_F(Stage4Test, RoofOkAndClockHandTheTurnOnToThePaint) {
    call(*scene, "OnRoof3BtnClick");
    call(*scene, "okbtnForRoof");
    seconds(1);
    for (auto& b : scene->roofsBtns) EXPECT_NEAR(x(b), -1, 1e-4);
    EXPECT_NEAR(x(scene->roofBtnMain), -6.65f, 1e-4);
    EXPECT_NEAR(x(scene->clockbtnMain), -3.06f, 1e-4);
    EXPECT_FALSE(scene->okBtn->activeSelf()) << "the roof OK control goes once its job is done";

    call(*scene, "OnClockbtnClick");
    seconds(1);
    EXPECT_NEAR(x(scene->clockbtnMain), -6.47f, 1e-4);
    EXPECT_NEAR(x(scene->clock), 7.5f, 1e-4);
    EXPECT_NEAR(x(scene->paint), -3.06f, 1e-4);
}

// Each OK control, tapped, takes no more taps at once and goes once its click
// has been heard; a choice made again brings it back, tappable.
TEST_F(Stage4Test, AnOkControlGoesWhenItsJobIsDone) {
    struct Case {
        const char* choose;
        const char* ok;
        eng::Ref<eng::SceneObject> Scene4::*control;
    };
    for (const Case& c : {Case{"OnRoof1BtnClick", "okbtnForRoof", &Scene4::okBtn},
                          Case{"Onpaint1Click", "PaintOkbtn", &Scene4::okBtnpaint},
                          Case{"OnStickerr1Click", "OnStickerOkbtn", &Scene4::okBtnSticker}}) {
        eng::SceneObject& control = *(scene->*c.control);
        eng::Button& button = control.add<eng::Button>();
        call(*scene, c.choose);
        EXPECT_TRUE(control.activeSelf()) << c.ok;
        call(*scene, c.ok);
        EXPECT_FALSE(button.interactable) << c.ok << ": no second tap";
        EXPECT_TRUE(control.activeSelf()) << c.ok << ": its click still sounds";
        seconds(0.15f);
        EXPECT_FALSE(control.activeSelf()) << c.ok;
        call(*scene, c.choose);
        EXPECT_TRUE(control.activeSelf()) << c.ok;
        EXPECT_TRUE(button.interactable) << c.ok;
    }
}

// A choice has to switch the other paints off as well as its own on, so the whole set is compared
// after each press.
TEST_F(Stage4Test, LastPaintChosenIsTheOneShown) {
    call(*scene, "OnPaintbtnClick");
    call(*scene, "Onpaint2Click");
    EXPECT_EQ(actives(scene->paints), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(scene->okBtnpaint->activeSelf());
    call(*scene, "Onpaint3Click");
    EXPECT_EQ(actives(scene->paints), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(scene->okBtnpaint->activeSelf());
    seconds(1);
    EXPECT_NEAR(x(scene->paintsbtns), 2.1f, 1e-4);

    call(*scene, "PaintOkbtn");
    seconds(1);
    EXPECT_NEAR(x(scene->paintsbtns), -4.233325f, 1e-4);
    EXPECT_NEAR(x(scene->paint), -4.233325f, 1e-4);
    EXPECT_NEAR(x(scene->stickerbtn), -3.06f, 1e-4);
    call(*scene, "OnStickerbtnClick");
    EXPECT_FALSE(scene->okBtnpaint->activeSelf());
}

// The tag control starts inactive. The second choice leaves it so, the third turns it on, and
// going back to the first does not turn it off again.
TEST_F(Stage4Test, OnlyTheThirdStickerShowsTheTagControl) {
    call(*scene, "OnStickerbtnClick");
    call(*scene, "OnStickerr1Click");
    EXPECT_EQ(actives(scene->stickers), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(scene->okBtnSticker->activeSelf());
    call(*scene, "OnStickerr2Click");
    EXPECT_FALSE(scene->tagbtn->activeSelf());
    call(*scene, "OnStickerr3Click");
    EXPECT_EQ(actives(scene->stickers), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(scene->tagbtn->activeSelf());
    scene->tagbtn->setActive(true);
    call(*scene, "OnStickerr1Click");
    EXPECT_TRUE(scene->tagbtn->activeSelf()) << "the first choice leaves the tag control as it is";

    call(*scene, "OnStickerOkbtn");
    seconds(1);
    EXPECT_NEAR(x(scene->tagbtn), -3.06f, 1e-4);
    EXPECT_NEAR(x(scene->stickersbtns), -4.813097f, 1e-4);
    EXPECT_NEAR(x(scene->stickerbtn), -10, 1e-4);
}

TEST_F(Stage4Test, WinPanelComesIn3sAfterTheTagAndIsInPlaceAt4s) {
    // With y at 5 the panel has to move in both axes to reach (0, 0), while its z of 2 must be
    // kept.
    scene->LevelWinPanal->localPosition = {parkedX, 5, 2};
    scene->okBtnSticker->setActive(true);
    call(*scene, "OnTagBtnClick");
    EXPECT_FALSE(scene->okBtnSticker->activeSelf());
    seconds(1);
    EXPECT_NEAR(x(scene->tag), 3.449158f, 1e-4);
    EXPECT_NEAR(x(scene->tagbtn), -4.813097f, 1e-4);
    seconds(1.95f);
    EXPECT_FALSE(scene->LevelWinPanal->activeSelf());
    seconds(0.1f);  // 3.05 s
    EXPECT_TRUE(scene->LevelWinPanal->activeSelf());
    // The panel has only just set off, so it is active but still between its start at 20 and its
    // end at 0.
    EXPECT_GT(x(scene->LevelWinPanal), 0.1f);
    EXPECT_LT(x(scene->LevelWinPanal), parkedX);
    seconds(1);
    EXPECT_TRUE(near3(scene->LevelWinPanal->localPosition, {0, 0, 2}));
}

// Each rate press opens the link again. Retry and home change the scene by the next frame, without
// the 3 s wait of the next controls in the earlier stages.
TEST_F(Stage4Test, WinPanelControlsRateHomeAndRetry) {
    call(*scene, "onRateBtnClick");
    call(*scene, "onRateBtnClick");
    EXPECT_EQ(world.platform.linksOpened(), 2);
    EXPECT_EQ(world.platform.lastLink(),
              "market://details?id=" + eng::buildSettings().applicationId);
    call(*scene, "OnRetryClick");
    EXPECT_EQ(indexAfterFrame(), 2);

    // Retry has left the stage, so it is built again and scene points to a new controller before
    // home is called.
    SetUp();
    call(*scene, "Onhomeclick");
    EXPECT_EQ(indexAfterFrame(), 1);
}

// The third roof is sent off before roofPartical[2] is needed. The fault there stops the rest of
// the handler, so count stays 2 and the OK control stays hidden, yet the roof still lands.
TEST_F(Stage4Test, ShortRoofListStopsTheChoiceWhereItIs) {
    scene->roofPartical.resize(2);
    call(*scene, "OnRoof3BtnClick");
    EXPECT_TRUE(loggedFault());
    EXPECT_EQ(scene->count, 2);
    EXPECT_FALSE(scene->okBtn->activeSelf());
    seconds(1);
    EXPECT_NEAR(scene->roofs[2]->localPosition.y, 1.248816f, 1e-4)
        << "the roof had already been sent";
}

}  // namespace
}  // namespace game_test
