// Stored progress: the six keys, their defaults, every change persisted at once,
// values the game cannot work with read as the nearest sound ones, coins that
// saturate, and Reset emptying the whole store.
#include "game/flow/preferences.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::Preferences;

// The tests share the one Preferences instance, while each makes its own StoredSettings for a
// store, a view of the committed values and a restart. The instance reads the store when it is
// created or rebound, so a value set directly on the store shows in a getter only after
// bindPreferencesStore. Values set through the properties need no such step.
constexpr const char* keys[] = {"israte", "level", "coins", "rateUs", "ads", "score"};

TEST(PreferencesTest, AnEmptyStoreGivesTheDefaults) {
    StoredSettings settings;
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.RateUs(), 1);
    EXPECT_EQ(p.isRate(), 0);
    EXPECT_EQ(p.RemoveAds(), 0);
    EXPECT_EQ(p.Score(), 0);
    for (const char* key : keys)
        EXPECT_FALSE(settings.store().hasKey(key)) << key << ": reading writes nothing";
    EXPECT_EQ(&Preferences::Instance(), &p);
}

TEST(PreferencesTest, OneChangeWritesAllSixKeysAndPersistsThemBeforeReturning) {
    StoredSettings settings;
    settings.store().setInt("level", 4);
    settings.store().persist();  // as a play script's `setting` does
    Preferences::Instance().Coins(250);

    // Persisted: another reader of the file sees them all, the other five as they were.
    EXPECT_EQ(settings.committed("coins", -1), 250);
    EXPECT_EQ(settings.committed("level", -1), 4);
    EXPECT_EQ(settings.committed("israte", -1), 0);
    EXPECT_EQ(settings.committed("rateUs", -1), 1);
    EXPECT_EQ(settings.committed("ads", -1), 0);
    EXPECT_EQ(settings.committed("score", -1), 0);

    settings.restart();
    EXPECT_EQ(Preferences::Instance().Coins(), 250);
    EXPECT_EQ(Preferences::Instance().Level(), 4);
}

TEST(PreferencesTest, EachPropertyKeepsItsOwnKey) {
    struct Case {
        const char* key;
        // Setter and getter share one name, and these pointer types choose the overload: the one
        // taking an int, or the const one returning it.
        void (Preferences::*set)(int);
        int (Preferences::*get)() const;
    };
    const Case cases[] = {
        {"israte", &Preferences::isRate, &Preferences::isRate},
        {"level", &Preferences::Level, &Preferences::Level},
        {"coins", &Preferences::Coins, &Preferences::Coins},
        {"rateUs", &Preferences::RateUs, &Preferences::RateUs},
        {"ads", &Preferences::RemoveAds, &Preferences::RemoveAds},
        {"score", &Preferences::Score, &Preferences::Score},
    };
    StoredSettings settings;
    // Each property gets its own number, 11 for israte up to 16 for score, so two properties
    // sharing or swapping a key would show. The second loop counts through the same numbers again,
    // so both must walk the table in the same order.
    int value = 10;
    for (const Case& c : cases) (Preferences::Instance().*c.set)(++value);
    settings.restart();
    value = 10;
    for (const Case& c : cases) {
        ++value;
        EXPECT_EQ(settings.store().getInt(c.key, -1), value) << c.key;
        EXPECT_EQ((Preferences::Instance().*c.get)(), value) << c.key;
    }
}

// A stored level below 1 would lock every level for good, a balance outside
// 0 to maxCoins would overflow at the next reward: each reads as the nearest
// sound value, with one log line, and is stored so at the next change.
TEST(PreferencesTest, AStoredValueOutOfRangeReadsAsTheNearestSoundOneWithOneLogLine) {
    const struct {
        const char* key;
        int stored, read;
        const char* line;  // nullptr: none
    } cases[] = {
        {"level", 0, 1, "preferences: stored level 0 is outside 1 to 2147483647; read as 1"},
        {"level", -2147483647 - 1, 1,
         "preferences: stored level -2147483648 is outside 1 to 2147483647; read as 1"},
        {"level", 6, 6, nullptr},
        {"coins", -30, 0, "preferences: stored coins -30 is outside 0 to 999999; read as 0"},
        {"coins", 2147483647, 999999,
         "preferences: stored coins 2147483647 is outside 0 to 999999; read as 999999"},
        {"coins", 999999, 999999, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        StoredSettings settings;
        Preferences& p = Preferences::Instance();
        p.Level();  // read on the empty store: the write below is read at the next use
        settings.store().setInt(c.key, c.stored);
        settings.store().persist();
        std::vector<std::string> lines;
        const int sink = eng::log::addSink(
            [&](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ(std::string(c.key) == "level" ? p.Level() : p.Coins(), c.read);
        settings.store().setInt("Vehicle2", 1);  // another write: the six are read again
        EXPECT_EQ(std::string(c.key) == "level" ? p.Level() : p.Coins(), c.read);
        eng::log::removeSink(sink);
        EXPECT_EQ(lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << "one line, however often it is read";
        p.Score(1);  // any change stores all six, the sound value among them
        EXPECT_EQ(settings.committed(c.key, -1), c.read);
    }
}

// Coins never wrap: a balance set past either end is stored as that end, and a reward adds
// without overflow whatever the numbers.
TEST(PreferencesTest, TheBalanceSaturatesAtZeroAndAtTheCeiling) {
    StoredSettings settings;
    Preferences& p = Preferences::Instance();
    const struct {
        int set, held;
    } sets[] = {{250, 250}, {-30, 0}, {2147483647, Preferences::maxCoins}, {-2147483647 - 1, 0}};
    for (const auto& c : sets) {
        p.Coins(c.set);
        EXPECT_EQ(p.Coins(), c.held) << c.set;
        EXPECT_EQ(settings.committed("coins", -1), c.held) << c.set;
    }
    const struct {
        int balance;
        std::int64_t amount;
        int sum;
    } sums[] = {{2147483647, 20, Preferences::maxCoins},
                {Preferences::maxCoins - 5, 20, Preferences::maxCoins},
                {100, 20, 120},
                {10, -25, 0},
                {0, INT64_MAX, Preferences::maxCoins},
                {Preferences::maxCoins, INT64_MIN, 0}};
    for (const auto& c : sums)
        EXPECT_EQ(Preferences::coinsPlus(c.balance, c.amount), c.sum)
            << c.balance << " + " << c.amount;
}

TEST(PreferencesTest, ResetEmptiesTheWholeStoreAndReadsTheDefaults) {
    StoredSettings settings;
    Preferences& p = Preferences::Instance();
    p.Level(5);
    p.Coins(120);
    // Keys of the rating dialog and of the vehicles go too.
    settings.store().setInt("RATING_RESPONSE", 3);
    settings.store().setInt("Vehicle1", 1);
    settings.store().persist();

    p.Reset();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.RateUs(), 1);
    // Here -1 is both the fallback and the expected value: the keys must be absent from the file,
    // not rewritten with their defaults.
    for (const char* key : {"level", "coins", "RATING_RESPONSE", "Vehicle1"})
        EXPECT_EQ(settings.committed(key, -1), -1) << key;
}

TEST(PreferencesTest, AWriteThroughEitherDoorIsSeenThroughTheOther) {
    eng::World world;
    StoredSettings settings(&world);
    ASSERT_EQ(world.settings, &settings.store()) << "one store, bound in one place";
    Preferences& p = Preferences::Instance();
    p.Coins(70);
    EXPECT_EQ(world.settings->getInt("coins", 0), 70);

    // The world's settings (a play script's `setting coins 500`), persisted or not yet.
    world.settings->setInt("coins", 500);
    EXPECT_EQ(p.Coins(), 500) << "the mirror follows the store";
    world.settings->deleteKey("level");
    world.settings->setInt("score", 9);
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Score(), 9);
    p.RemoveAds(1);
    EXPECT_EQ(world.settings->getInt("coins", 0), 500) << "a setter writes what the store holds";
    EXPECT_EQ(&Preferences::Instance(), &p);
}

TEST(PreferencesTest, WithoutAStoreValuesLiveInMemoryOnly) {
    {
        StoredSettings settings;
        Preferences::Instance().Coins(70);
    }
    // The instance outlives the settings of the inner block, but the 70 coins do not stay with it.
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Coins(), 0) << "unbound: the defaults";
    p.Coins(5);
    EXPECT_EQ(p.Coins(), 5);
    // A new empty store replaces what was held in memory: the 5 coins are dropped, not carried
    // over into it.
    StoredSettings fresh;
    EXPECT_EQ(p.Coins(), 0);
}

}  // namespace
}  // namespace game_test
