// The level-select screen: locks, the chosen level, the 5 s wait and the
// background load of "GamePlay" with its bar, back, quit and the back key.
#include "game/levels/level_select.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/controls.hpp"
#include "tests/game/level_fixture.hpp"

namespace game_test {
namespace {

using namespace game;

// Back leads from here to scene 2 and the back key to scene 1, so the tests can tell the two ways
// out apart.
constexpr int selectIndex = 3;
constexpr int playIndex = 5;

class LevelSelectTest : public LevelSceneTest {
  protected:
    void open(bool locked, int buttons = 6) {
        // The screen loads its play scene by name, so index 5 must carry that name before a level
        // is chosen.
        sceneNames[playIndex] = "GamePlay";
        openScene(selectIndex, [&] {
            eng::SceneObject& o = object("LevelSelect");
            // Kept off until the buttons, the load screen and the bar are in place, so that the
            // component wakes with all of them set.
            o.setActive(false);
            select = &o.add<LevelSelect>();
            select->Locked = locked;
            for (int i = 0; i < buttons; ++i)
                select->LevelButtons.push_back(
                    &object("Level" + std::to_string(i + 1)).add<eng::Button>());
            select->Load_Screen = hidden("LoadScreen");
            select->FillBar = &object("Bar").add<eng::Slider>();
            // A value other than 0, so that the reset to 0 on opening can be seen.
            select->FillBar->setValue(0.5f);
            o.setActive(true);
        });
        frames(1);
    }
    std::vector<bool> usable() const {
        std::vector<bool> out;
        for (auto& b : select->LevelButtons) out.push_back(b->interactable);
        return out;
    }
    LevelSelect* select = nullptr;
};

TEST_F(LevelSelectTest, ButtonsPastTheUnlockedLevelAreLockedWhenLocking) {
    struct Case {
        bool locked;
        int unlocked;
        std::vector<bool> usable;
    };
    // Button n is usable if n is at most the unlocked level: 3 leaves the first three, 0 leaves
    // none, and 9 is more than the six buttons and opens them all. Without locking, the stored
    // level plays no part.
    const Case cases[] = {
        {true, 3, {true, true, true, false, false, false}},
        {true, 0, {false, false, false, false, false, false}},
        {true, 9, {true, true, true, true, true, true}},
        {false, 0, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Stored before the screen opens, since that is when the buttons are locked.
        Preferences::Instance().Level(c.unlocked);
        open(c.locked);
        EXPECT_EQ(usable(), c.usable) << c.unlocked << (c.locked ? " locked" : "");
        EXPECT_EQ(select->FillBar->value, 0);
    }
}

TEST_F(LevelSelectTest, AChosenLevelWaitsFiveSecondsThenLoadsThePlaySceneBehindTheBar) {
    open(true);
    select->PlayLevel(4);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    EXPECT_TRUE(shown("LoadScreen"));
    // The wait fills the bar steadily to 0.9 (never standing empty), then the load ends it.
    seconds(1);
    EXPECT_NEAR(select->FillBar->value, 0.18f, 0.005f);
    std::vector<float> bar{select->FillBar->value};
    for (int i = 0; i < 234; ++i) {
        frames(1);
        bar.push_back(select->FillBar->value);
    }
    EXPECT_NEAR(select->FillBar->value, 0.88f, 0.005f) << "at 4.9 s";
    EXPECT_TRUE(std::adjacent_find(bar.begin(), bar.end(), std::greater_equal<float>()) ==
                bar.end())
        << "rising every frame of the wait";
    EXPECT_FALSE(select->async);
    for (int i = 0; i < 60 && world.scenes.activeIndex() == selectIndex; ++i) {
        frames(1);
        if (world.scenes.activeIndex() == selectIndex && select->async)
            bar.push_back(select->FillBar->value);
    }
    EXPECT_EQ(world.scenes.activeIndex(), playIndex);
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), 1) << "the bar is full from 0.9 on";
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
}

TEST_F(LevelSelectTest, FrozenTimeHoldsTheWait) {
    open(true);
    select->PlayLevel(1);
    world.clock.setTimeScale(0);
    seconds(6);
    EXPECT_FALSE(select->async);
    EXPECT_EQ(select->FillBar->value, 0) << "nor does the bar move";
    world.clock.setTimeScale(1);
}

TEST_F(LevelSelectTest, BackGoesOneSceneDownAndQuitQuits) {
    open(true);
    select->BackBtn();
    EXPECT_EQ(indexAfterFrame(), selectIndex - 1);
    // The screen was left by the step back, so it is opened afresh for the quit button.
    open(true);
    select->GameQuit();
    EXPECT_TRUE(world.platform.quitRequested());
}

TEST_F(LevelSelectTest, TheBackKeyOnAndroidGoesToTheMainMenuWhileAChoiceWaits) {
    open(true);
    // Leaves the 5 s wait running, so the back key has to work while a load is still to come.
    select->PlayLevel(2);
    world.input.setBackKey(true);
    frames(1);
    EXPECT_EQ(indexAfterFrame(), selectIndex) << "not on the desktop";
    world.platform.identity = eng::PlatformId::Android;
    frames(1);  // the key is read in this frame, the menu loads in the next
    EXPECT_EQ(indexAfterFrame(), 1);
    world.input.setBackKey(false);
}

}  // namespace
}  // namespace game_test
