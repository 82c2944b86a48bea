// A process killed with SIGKILL while it wins levels over and over: after
// every kill the stored level and the coins its win dialogs rewarded agree,
// so a win is never stored without its coins, nor the coins without the
// unlocked level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "game/flow/coin_reward.hpp"
#include "game/levels/objectives.hpp"
#include "tests/game/level_fixture.hpp"
#include "tests/kill_at_deadline.hpp"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr int reward = 20;  // coins of the level-complete dialog

// Rounds of the test command; LM_LEVEL_WIN_CRASH_ROUNDS asks for more.
int rounds() {
    const char* asked = std::getenv("LM_LEVEL_WIN_CRASH_ROUNDS");
    return asked ? std::atoi(asked) : 100;
}

class LevelWinCrashTest : public LevelSceneTest {
  protected:
    // Child side: wins the highest unlocked level of three, which unlocks the next and
    // rewards its coins; once all three are unlocked, locks them again (level 1, no coins,
    // in one group). Reports each win on the pipe.
    [[noreturn]] void winUntilKilled(const fs::path& file, int reportFd) {
        auto store = eng::SettingsStore::open(file);
        game::useSettingsStore(&world, store.get());
        game::Preferences& preferences = game::Preferences::Instance();
        for (int wins = 1;; ++wins) {
            if (preferences.Level() == 3) {
                auto lockAgain = store->groupWrites();
                preferences.Level(1);
                preferences.Coins(0);
            }
            const int level = preferences.Level();
            chooseLevel(level);
            openLevelScene([&] {
                manager->Game_Elements.LevelComplete->add<game::CoinReward>().coins = reward;
            });
            frames(1);
            manager->HideInstruction();
            for (int i = 0; i < level; ++i) game::completeObjective(world);
            seconds(2.1f);
            if (write(reportFd, &wins, sizeof wins) != sizeof wins) _exit(1);
        }
    }
};

TEST_F(LevelWinCrashTest, TheUnlockedLevelAndItsCoinsSurviveAKillTogetherOrNotAtAll) {
    const fs::path folder =
        fs::temp_directory_path() / ("lm-level-win-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / eng::SettingsStore::fileName;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(5, 40);

    int wins = 0;
    for (int round = 0, count = rounds(); round < count; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int won = testing_support::forkAndKillAtDeadline(
            [&](int reportFd) { winUntilKilled(file, reportFd); },
            std::chrono::milliseconds(killAfterMs(random)), 0);
        ASSERT_GE(won, 0) << "no child process";
        wins += won;

        auto store = eng::SettingsStore::open(file);
        const int level = store->getInt("level", 1), coins = store->getInt("coins", 0);
        ASSERT_TRUE(level >= 1 && level <= 3) << level;
        ASSERT_EQ(coins, reward * (level - 1)) << "level " << level << ", coins " << coins;
    }
    EXPECT_GT(wins, rounds()) << "the children hardly won anything; the test proved little";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game_test
