// Game state, splash, main menu, privacy pop-up and loading overlay.
#include "engine/content/build_settings.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/loading_bar.hpp"
#include "game/flow/main_menu.hpp"
#include "game/flow/open_pop_up.hpp"
#include "game/flow/scene_door.hpp"
#include "game/flow/tapto_play_script.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

TEST(FlowGameManager, StartsWithItsInitialValuesAndIsOneObject) {
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.CurrentLevel, 1);
    EXPECT_FALSE(gm.GameStatus.has_value());
    EXPECT_EQ(gm.SessionStatus, 0);
    EXPECT_FALSE(gm.IsGameStart);
    gm.SessionStatus = 1;
    EXPECT_EQ(&GameManager::Instance(), &gm);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    gm.SessionStatus = 0;
}

class FlowTest : public GameTest {};

// Records the assets of the scenes prepared ahead of their load.
struct AheadRecorder : eng::ScenePreparer {
    void begin(const std::vector<std::string>&) override {}
    void ahead(const std::vector<std::string>& assets) override { aheadOf.push_back(assets); }
    void built(const eng::SceneTree&) override {}
    float progress() const override { return 1; }
    std::vector<std::vector<std::string>> aheadOf;
};

TEST_F(FlowTest, SplashPreparesTheMainMenuAndItsTapLoadsIt) {
    AheadRecorder preparer;
    world.scenes.setPreparer(&preparer);
    TaptoPlayScript* splash = nullptr;
    openScene(0, [&] { splash = &object("Splash").add<TaptoPlayScript>(); });
    frames(1);
    EXPECT_EQ(preparer.aheadOf, std::vector<std::vector<std::string>>{{"MainMenu.svg"}});
    EXPECT_EQ(world.scenes.activeIndex(), 0) << "prepared, not loaded";
    call(*splash, "LoadMenuScene");
    EXPECT_EQ(indexAfterFrame(), 1);
    world.scenes.setPreparer(nullptr);
}

class FlowMainMenu : public GameTest {
  protected:
    // Only loads the scene and runs no frame, so a test can still set up the state that the menu's
    // first frame will meet.
    void SetUp() override {
        openScene(1, [&] {
            dialog = &object("ExitDialog");
            dialog->setActive(false);
            menu = &object("Menu").add<MainMenu>();
            menu->ExitDialog = dialog;
        });
    }
    eng::SceneObject* dialog = nullptr;
    MainMenu* menu = nullptr;
};

TEST_F(FlowMainMenu, OpeningResumesTimeAndAudioLeftPausedByALevel) {
    world.clock.setTimeScale(0);
    world.audioPaused = true;
    frames(1);
    EXPECT_EQ(world.clock.targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(world.clock.timeScale(), 1);
    EXPECT_FALSE(world.audioPaused);
}

TEST_F(FlowMainMenu, BackKeyOpensTheExitDialogOnAndroidOnlyAndKeepsItOpenWhileHeld) {
    world.input.setBackKey(true);
    frames(3);
    EXPECT_FALSE(dialog->activeSelf()) << "desktop";

    world.platform.identity = eng::PlatformId::Android;
    frames(1);
    EXPECT_TRUE(dialog->activeSelf());
    dialog->setActive(false);  // the dialog's close control, while the key is still held
    frames(1);
    EXPECT_TRUE(dialog->activeSelf());
    world.input.setBackKey(false);
    dialog->setActive(false);
    frames(1);
    EXPECT_FALSE(dialog->activeSelf());
}

TEST_F(FlowMainMenu, ControlsLoadStage1QuitAndOpenLinks) {
    const eng::BuildSettings& build = eng::buildSettings();
    ASSERT_FALSE(build.applicationId.empty());
    call(*menu, "OnRateusBtnClick");
    EXPECT_EQ(world.platform.lastLink(), "market://details?id=" + build.applicationId);
    call(*menu, "privacybtn");
    EXPECT_EQ(world.platform.lastLink(), build.webPage);
    for (const char* nothing :
         {"MoreFunBtn", "RemoveAdsUp", "RestorePurchases", "OnShowLeaderBoard"})
        call(*menu, nothing);
    EXPECT_EQ(world.platform.linksOpened(), 2);
    EXPECT_FALSE(world.scenes.loadPending());
    call(*menu, "Exit");
    EXPECT_TRUE(world.platform.quitRequested());
    call(*menu, "PlayBtn");
    EXPECT_EQ(indexAfterFrame(), 2);
}

TEST_F(FlowTest, ASceneDoorLoadsItsSceneByNameAndRefusesANameNotInTheList) {
    SceneDoor* door = nullptr;
    openScene(2, [&] { door = &object("Door").add<SceneDoor>(); });
    // The refused name leaves the scene in place, so the door is still there for the second call.
    call(*door, "Open", std::string("Nowhere"));
    EXPECT_EQ(indexAfterFrame(), 2);
    EXPECT_FALSE(log.empty()) << "the refusal is logged";
    call(*door, "Open", std::string("MainMenu"));
    EXPECT_EQ(indexAfterFrame(), 1);
}

TEST_F(FlowTest, PrivacyPopUpOpensThePrivacyPage) {
    OpenPopUp* popUp = nullptr;
    openScene(1, [&] { popUp = &object("PopUp").add<OpenPopUp>(); });
    call(*popUp, "OnColickPrivacy");
    EXPECT_EQ(world.platform.lastLink(), eng::buildSettings().privacyPage);
    // If the two pages were equal, a pop-up opening the wrong one would pass the check above.
    EXPECT_NE(eng::buildSettings().privacyPage, eng::buildSettings().webPage);
}

class FlowLoadingBar : public GameTest {
  protected:
    // The bar is two levels below the overlay, because the end of its animation hides its
    // grandparent.
    void SetUp() override {
        openScene(4, [&] {
            overlay = &object("Overlay");
            eng::SceneObject& frame = object("Frame", {}, overlay);
            bar = &object("Bar", {}, &frame).add<LoadingBar>();
        });
    }
    eng::SceneObject* overlay = nullptr;
    LoadingBar* bar = nullptr;
};

TEST_F(FlowLoadingBar, WritesItsLineOneSecondAfterItStarts) {
    frames(60);  // its start hook runs in the first frame
    EXPECT_EQ(logCount("InterstitialCalled"), 0);
    frames(1);
    EXPECT_EQ(logCount("InterstitialCalled"), 1);
    frames(120);
    EXPECT_EQ(logCount("InterstitialCalled"), 1);
}

TEST_F(FlowLoadingBar, LeavingTheSceneWithinASecondDropsTheLine) {
    frames(30);
    world.scenes.load(1);
    frames(120);
    EXPECT_EQ(world.scenes.activeIndex(), 1);
    EXPECT_EQ(logCount("InterstitialCalled"), 0);
}

TEST_F(FlowLoadingBar, EndOfTheBarAnimationHidesTheWholeOverlay) {
    call(*bar, "EndAnim");
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(bar->object().activeSelf());
}

TEST_F(FlowTest, BarWithoutGrandparentFaultsWithoutTakingTheGameDown) {
    LoadingBar* bar = nullptr;
    // The bar is a root here, so there is no grandparent to hide. The failure has to end as a
    // logged fault, with the call returning normally and the bar unchanged.
    openScene(4, [&] { bar = &object("Bar").add<LoadingBar>(); });
    call(*bar, "EndAnim");
    EXPECT_TRUE(loggedFault());
    EXPECT_TRUE(bar->object().activeSelf());
}

}  // namespace
}  // namespace game_test
