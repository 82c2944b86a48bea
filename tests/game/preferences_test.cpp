// Stored progress: the six keys, their defaults, every change persisted at once,
// and Reset emptying the whole store.
#include "game/flow/preferences.hpp"

#include <gtest/gtest.h>

#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::Preferences;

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

TEST(PreferencesTest, ValuesAreNeitherBoundedNorClamped) {
    StoredSettings settings;
    settings.store().setInt("level", 0);
    settings.store().persist();
    EXPECT_EQ(Preferences::Instance().Level(), 0);
    Preferences::Instance().Coins(-30);
    settings.restart();
    EXPECT_EQ(Preferences::Instance().Coins(), -30);
    EXPECT_EQ(Preferences::Instance().Level(), 0);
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
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Coins(), 0) << "unbound: the defaults";
    p.Coins(5);
    EXPECT_EQ(p.Coins(), 5);
    StoredSettings fresh;
    EXPECT_EQ(p.Coins(), 0);
}

}  // namespace
}  // namespace game_test
