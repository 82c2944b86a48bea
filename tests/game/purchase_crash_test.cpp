// A process killed with SIGKILL while it buys a vehicle over and over: after
// every kill the stored balance and the ownership key agree, so the coins are
// never gone without the vehicle, nor the vehicle owned without the coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/render/text_label.hpp"
#include "engine/storage/settings_store.hpp"
#include "game/flow/preferences_binding.hpp"
#include "game/shop/bus_selection.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/kill_at_deadline.hpp"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr int price = 100;
constexpr int total = 150;  // coins + price × owned, whatever was stored last

class PurchaseCrashTest : public GameTest {
  protected:
    // Child side: sells the vehicle back when it is owned (coins up, key gone, in one
    // group), then buys it through the screen, reporting each purchase on the pipe.
    [[noreturn]] void buyUntilKilled(const fs::path& file, int reportFd) {
        auto store = eng::SettingsStore::open(file);
        game::useSettingsStore(&world, store.get());
        game::BusSelection* selection = nullptr;
        openScene(3, [&] {
            eng::SceneObject& screen = object("Screen");
            screen.setActive(false);
            selection = &screen.add<game::BusSelection>();
            selection->buses = {&object("Bus1"), &object("Bus2")};
            selection->specs = {&object("Spec1"), &object("Spec2")};
            selection->prices = {0, price};
            selection->lockImage = &object("Lock");
            selection->buyButton = &object("Buy");
            selection->totalEarning = &object("Coins").add<eng::TextLabel>();
            selection->price = &object("Price").add<eng::TextLabel>();
            screen.setActive(true);
        });
        world.call(*selection, "RightFun");
        for (int purchases = 1;; ++purchases) {
            if (store->getInt("Vehicle2", 0) == 1) {
                auto sellBack = store->groupWrites();
                store->setInt("coins", store->getInt("coins", 0) + price);
                store->deleteKey("Vehicle2");
                store->persist();
            }
            world.call(*selection, "BuyButton");
            if (write(reportFd, &purchases, sizeof purchases) != sizeof purchases) _exit(1);
        }
    }
};

TEST_F(PurchaseCrashTest, TheBalanceAndTheOwnershipSurviveAKillTogetherOrNotAtAll) {
    const fs::path folder =
        fs::temp_directory_path() / ("lm-purchase-crash-" + std::to_string(getpid()));
    fs::remove_all(folder);
    const fs::path file = folder / eng::SettingsStore::fileName;
    {
        auto store = eng::SettingsStore::open(file);
        store->setInt("coins", total);
        store->persist();
    }
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(5, 30);

    int purchases = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int bought = testing_support::forkAndKillAtDeadline(
            [&](int reportFd) { buyUntilKilled(file, reportFd); },
            std::chrono::milliseconds(killAfterMs(random)), 0);
        ASSERT_GE(bought, 0) << "no child process";
        purchases += bought;

        auto store = eng::SettingsStore::open(file);
        const int coins = store->getInt("coins", -1), owned = store->getInt("Vehicle2", 0);
        ASSERT_TRUE(owned == 0 || owned == 1) << owned;
        ASSERT_EQ(coins + price * owned, total) << "coins " << coins << ", owned " << owned;
    }
    EXPECT_GT(purchases, 100) << "the children hardly bought anything; the test proved little";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace game_test
