// Coins earned when a panel comes up, and the balance shown on it.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/text_label.hpp"
#include "game/flow/coin_label.hpp"
#include "game/flow/coin_reward.hpp"
#include "game/flow/preferences.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::Preferences;

// A win panel, inactive, with a reward of 50 coins that sounds and a balance label.
class CoinsTest : public GameTest {
  protected:
    void SetUp() override {
        openScene(5, [&] {
            panel = &object("WinPanel");
            // Switched off before its children are added, so building the scene earns nothing and
            // the first activation is left to the test.
            panel->setActive(false);
            eng::SceneObject& reward = object("Reward", {}, panel);
            reward.add<game::CoinReward>().coins = 50;
            ding = &sound(reward);
            eng::SceneObject& balance = object("Balance", {}, panel);
            label = &balance.add<eng::TextLabel>();
            // A text no balance can produce, so a label that was never written stands out.
            label->text = "?";
            balance.add<game::CoinLabel>();
        });
    }
    StoredSettings settings{&world};
    eng::SceneObject* panel = nullptr;
    eng::AudioSource* ding = nullptr;
    eng::TextLabel* label = nullptr;
};

TEST_F(CoinsTest, EachActivationEarnsOnceStoresItAndShowsTheNewBalance) {
    // With an argument Coins stores the balance; without one it reads it.
    Preferences::Instance().Coins(20);
    frames(3);
    EXPECT_EQ(Preferences::Instance().Coins(), 20) << "nothing while the panel is hidden";

    panel->setActive(true);
    // 20 + 50, with no frame in between: the reward is earned inside setActive. The label is read
    // only after frames have run.
    EXPECT_EQ(Preferences::Instance().Coins(), 70);
    EXPECT_TRUE(ding->isPlaying());
    frames(30);
    EXPECT_EQ(Preferences::Instance().Coins(), 70) << "once per activation, not per frame";
    EXPECT_EQ(label->text, "70");
    panel->setActive(true);  // already up (the win routine run twice): no second reward
    EXPECT_EQ(Preferences::Instance().Coins(), 70);

    panel->setActive(false);
    panel->setActive(true);
    frames(1);
    EXPECT_EQ(Preferences::Instance().Coins(), 120);
    EXPECT_EQ(label->text, "120");
    // The fallback of -1 tells a balance that was never stored from a stored 0.
    EXPECT_EQ(settings.committed("coins", -1), 120);
}

// A reward on the largest balance a store can hold neither wraps nor overflows: the balance
// stays at the ceiling.
TEST_F(CoinsTest, ARewardOnAFullBalanceStaysAtTheCeiling) {
    for (int stored : {Preferences::maxCoins - 10, Preferences::maxCoins, 2147483647}) {
        SCOPED_TRACE(stored);
        settings.store().setInt("coins", stored);
        settings.store().persist();
        panel->setActive(true);
        frames(1);
        EXPECT_EQ(Preferences::Instance().Coins(), Preferences::maxCoins);
        EXPECT_EQ(settings.committed("coins", -1), Preferences::maxCoins);
        EXPECT_EQ(label->text, "999999");
        panel->setActive(false);
    }
}

TEST_F(CoinsTest, TheLabelFollowsTheBalanceWhileItIsUp) {
    panel->setActive(true);
    frames(1);
    EXPECT_EQ(label->text, "50");
    // 50 - 35 leaves 15. The panel isn't reopened, so the label has to notice the change by itself
    // within one frame.
    Preferences::Instance().Coins(Preferences::Instance().Coins() - 35);  // spent elsewhere
    frames(1);
    EXPECT_EQ(label->text, "15");
}

TEST_F(CoinsTest, ALabelWithoutTextLabelIsAFaultNamingIt) {
    // Added after the reward and the working label, and still inactive with the panel, so its
    // fault comes only with the activation below.
    object("Bare", {}, panel).add<game::CoinLabel>();
    panel->setActive(true);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.find("CoinLabel") != std::string::npos &&
               l.find("has no TextLabel") != std::string::npos;
    }));
    EXPECT_EQ(Preferences::Instance().Coins(), 50) << "the reward is not held up by it";
}

}  // namespace
}  // namespace game_test
