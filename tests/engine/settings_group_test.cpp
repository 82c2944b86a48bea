// Grouped writes: persist() inside a group waits for the end of the
// outermost group, and a group's writes are committed in one transaction.
#include <gtest/gtest.h>

#include <utility>

#include "settings_fixture.hpp"

using eng::SettingsStore;

namespace {

class SettingsGroup : public SettingsStoreTest {};

TEST_F(SettingsGroup, PersistInsideGroupsWaitsForTheOutermostGroupToEnd) {
    auto store = open();
    {
        auto purchase = store->groupWrites();
        store->setInt("coins", 40);
        store->persist();
        {
            auto owned = store->groupWrites();
            store->setInt("Vehicle3", 1);
            store->persist();
        }
        EXPECT_FALSE(open()->hasKey("coins")) << "the inner group's end commits nothing";
        EXPECT_EQ(store->getInt("Vehicle3", 0), 1) << "the store reads its own pending writes";
    }
    auto reader = open();
    EXPECT_EQ(reader->getInt("coins", 0), 40);
    EXPECT_EQ(reader->getInt("Vehicle3", 0), 1);
}

TEST_F(SettingsGroup, AGroupWithoutPersistLeavesItsWritesToTheNextPersist) {
    auto store = open();
    {
        auto group = store->groupWrites();
        store->setInt("level", 2);
    }
    EXPECT_FALSE(open()->hasKey("level"));
    store->persist();
    EXPECT_EQ(open()->getInt("level", 1), 2);
}

TEST_F(SettingsGroup, AMovedGroupEndsOnceWhereItsLastOwnerEnds) {
    auto store = open();
    SettingsStore::WriteGroup kept = store->groupWrites();
    {
        SettingsStore::WriteGroup moved = store->groupWrites();
        kept = std::move(moved);  // the group kept held ends here
        store->setInt("coins", 5);
        store->persist();
    }
    EXPECT_FALSE(open()->hasKey("coins"))
        << "the moved-from group must not end the group it was moved into";
    { SettingsStore::WriteGroup last = std::move(kept); }
    EXPECT_EQ(open()->getInt("coins", 0), 5);
}

}  // namespace
