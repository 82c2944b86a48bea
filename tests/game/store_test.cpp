// The store: buttons filled and bound at start, virtual items bought with
// coins (or refused with the short-of-coins dialog), money items that only
// refresh the coin label, and the item numbers copied at start.
#include "engine/render/sprite.hpp"
#include "game/flow/preferences.hpp"
#include "game/shop/store_manager.hpp"
#include "game/shop/treat_showcase.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/game/stored_settings.hpp"

namespace game_test {
namespace {

using game::CurrencyItem;
using game::Preferences;
using game::StoreManager;
using game::VirtualItem;

class StoreTest : public GameTest {
  protected:
    // An item's button with its "Name", "Price" and "Icon" children.
    eng::Button& itemButton(const std::string& name) {
        eng::SceneObject& b = object(name);
        object("Name", {}, &b).add<eng::TextLabel>();
        object("Price", {}, &b).add<eng::TextLabel>();
        object("Icon", {}, &b).add<eng::Image>();
        return b.add<eng::Button>();
    }
    VirtualItem virtualItem(int id, int price) {
        VirtualItem item;
        item.Name = "Treat" + std::to_string(id);
        item.ItemID = id;
        item.Price = price;
        item.Icon = "sprites/treat" + std::to_string(id) + ".svg";
        item.ItemButton = &itemButton("Item" + std::to_string(id));
        return item;
    }
    // Opens the store with the items that `fill` gives it (called while the scene is built).
    void open(const std::function<void(StoreManager&)>& fill) {
        openScene(1, [&] {
            eng::SceneObject& o = object("Store");
            o.setActive(false);
            store = &o.add<StoreManager>();
            fill(*store);
            for (const char* name : {"Thanks", "TooFew"}) {
                eng::SceneObject& dialog = object(name);
                dialog.setActive(false);
                store->MessageDialogue.push_back(&dialog);
            }
            store->Coins = &object("Coins").add<eng::TextLabel>();
            o.setActive(true);
        });
        frames(1);  // the start hook
    }
    // Three items priced 100, 40 and 70, and one money item.
    void openWithGoods() {
        open([&](StoreManager& s) {
            s.VirtualItems = {virtualItem(1, 100), virtualItem(2, 40), virtualItem(3, 70)};
            CurrencyItem money;
            money.Name = "Coin pile";
            money.ItemID = 1;
            money.Price = "0,99 €";
            money.Icon = "sprites/money.svg";
            money.ItemButton = &itemButton("Money");
            s.CurrencyItems = {money};
        });
    }
    void haveCoins(int coins) {
        settings.store().setInt("coins", coins);
        settings.store().persist();
    }
    std::string text(const std::string& button, const char* child) const {
        return world.findAny(button)->findChild(child)->get<eng::TextLabel>()->text;
    }
    void click(const std::string& button) { world.findAny(button)->get<eng::Button>()->click(); }
    bool shown(const char* dialog) const { return world.findAny(dialog)->activeSelf(); }

    // Built after the base fixture's world and destroyed before it, so the world is still there
    // when the settings are unbound from it.
    StoredSettings settings{&world};
    StoreManager* store = nullptr;
};

TEST_F(StoreTest, StartFillsEveryButtonFromItsRecordAndShowsTheBalance) {
    // Stored before opening, because the label is filled by the start hook.
    haveCoins(120);
    openWithGoods();
    EXPECT_EQ(text("Item2", "Name"), "Treat2");
    EXPECT_EQ(text("Item2", "Price"), "40");
    EXPECT_EQ(world.findAny("Item2")->findChild("Icon")->get<eng::Image>()->sprite,
              "sprites/treat2.svg");
    EXPECT_EQ(text("Money", "Name"), "Coin pile");
    EXPECT_EQ(text("Money", "Price"), "0,99 €") << "a money price exactly as written";
    EXPECT_EQ(store->Coins->text, "120");
}

TEST_F(StoreTest, APurchaseSpendsTheCoinsOrShowsTheShortOfCoinsDialog) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    // Item 1 costs 100: exactly 100 is enough and leaves 0, 99 is one short and stays whole, 250
    // leaves 150. Every round opens a new scene, so both dialogs start hidden again.
    for (const Case& c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins));
        haveCoins(c.coins);
        openWithGoods();
        click("Item1");
        EXPECT_EQ(Preferences::Instance().Coins(), c.left);
        // Read by opening the settings file afresh; the default of -1 tells a missing key from a
        // balance of 0.
        EXPECT_EQ(settings.committed("coins", -1), c.left) << "stored at once";
        EXPECT_EQ(shown("Thanks"), c.bought);
        EXPECT_EQ(shown("TooFew"), !c.bought);
        EXPECT_EQ(store->Coins->text, std::to_string(c.left));
    }
    EXPECT_TRUE(log.empty()) << "a refusal writes nothing to the log";
}

TEST_F(StoreTest, ABoughtItemCanBeBoughtAgainAndNothingButTheBalanceIsStored) {
    haveCoins(100);
    openWithGoods();
    click("Item2");
    click("Item2");
    EXPECT_EQ(Preferences::Instance().Coins(), 20);
    // Two purchases at 40 took 100 down to 20, so the third is refused for want of coins and not
    // because the item is owned.
    click("Item2");
    EXPECT_EQ(Preferences::Instance().Coins(), 20);
    EXPECT_TRUE(shown("TooFew"));
    // The item's name, its button's name and its bare number: none may turn up as an ownership
    // key.
    for (const char* key : {"Treat2", "Item2", "2"})
        EXPECT_FALSE(settings.store().hasKey(key)) << key;
}

TEST_F(StoreTest, AMoneyItemOnlyRefreshesTheCoinLabel) {
    haveCoins(10);
    openWithGoods();
    // The label was filled from 10 at start, so "60" below can only come from the click.
    haveCoins(60);  // earned elsewhere while the store is open
    click("Money");
    EXPECT_EQ(store->Coins->text, "60");
    EXPECT_EQ(Preferences::Instance().Coins(), 60);
    EXPECT_FALSE(shown("Thanks"));
    EXPECT_FALSE(shown("TooFew"));
}

TEST_F(StoreTest, TheItemNumberNotThePlaceInTheArrayChoosesThePrice) {
    haveCoins(100);
    open([&](StoreManager& s) {
        // Different prices let the balance name the record charged: 70 means the last entry, 80
        // the middle one and 90 the pressed item's own.
        s.VirtualItems = {virtualItem(3, 10), virtualItem(2, 20), virtualItem(1, 30)};
    });
    click("Item3");  // first in the array, number 3: charges the third entry's 30
    EXPECT_EQ(Preferences::Instance().Coins(), 70);
}

TEST_F(StoreTest, AnItemNumberChangedAfterStartKeepsTheCopyMadeAtStart) {
    haveCoins(100);
    openWithGoods();
    // Were the number read at the click, item 2's price of 40 would be charged and 60 left.
    store->VirtualItems[0].ItemID = 2;
    click("Item1");
    EXPECT_EQ(Preferences::Instance().Coins(), 0) << "item 1's price, 100";
}

TEST_F(StoreTest, EitherListMayBeEmpty) {
    haveCoins(100);
    open([&](StoreManager& s) { s.VirtualItems = {virtualItem(1, 30)}; });
    click("Item1");
    EXPECT_EQ(Preferences::Instance().Coins(), 70);

    open([&](StoreManager& s) {
        CurrencyItem money;
        // Only the button is set; name, price and icon stay at their defaults, and the start hook
        // has to cope with that.
        money.ItemButton = &itemButton("Money");
        s.CurrencyItems = {money};
    });
    // Set after the start hook, which ran with the 70 left from the first scene, so "5" proves
    // that the money button was bound.
    haveCoins(5);
    click("Money");
    EXPECT_EQ(store->Coins->text, "5");
    EXPECT_FALSE(loggedFault());
}

TEST_F(StoreTest, ClicksAddToTheBindingsAButtonAlreadyHas) {
    haveCoins(100);
    eng::SceneObject* other = nullptr;
    open([&](StoreManager& s) {
        s.VirtualItems = {virtualItem(1, 30)};
        other = &object("Other");
        other->setActive(false);
        // Added while the scene is built, before the start hook binds the purchase. If the store
        // replaced the list instead of adding to it, "Other" would stay hidden.
        s.VirtualItems[0].ItemButton->onClick.push_back(
            {eng::Binding::Action::Show, other, "", "", {}});
    });
    click("Item1");
    EXPECT_TRUE(other->activeSelf());
    EXPECT_EQ(Preferences::Instance().Coins(), 70);
}

TEST_F(StoreTest, AMissingChildOrItemNumberStopsTheStepWithAFaultThatNamesIt) {
    haveCoins(100);
    open([&](StoreManager& s) {
        VirtualItem bare = virtualItem(2, 30);
        bare.ItemButton = &object("Bare").add<eng::Button>();  // a button without its children
        // The complete item stands first, so it is already bound when the second one stops the
        // start hook.
        s.VirtualItems = {virtualItem(1, 30), bare};
    });
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find("\"Bare\" has no child \"Name\"") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_EQ(store->Coins->text, "") << "the start hook stopped before the coin label";
    click("Item1");
    EXPECT_EQ(Preferences::Instance().Coins(), 70) << "the item bound before the fault works";
    // Without this the fault from the start hook would satisfy the next check by itself.
    log.clear();
    // With two records there is no fifth, so the call must fail before any coins are spent.
    call(*store, "PurchaseVirtualItem", 5);
    EXPECT_TRUE(loggedFault());
    EXPECT_EQ(Preferences::Instance().Coins(), 70);
}

TEST_F(StoreTest, ANegativePriceIsAFaultAndBuysNothing) {
    haveCoins(Preferences::maxCoins);
    open([&](StoreManager& s) { s.VirtualItems = {virtualItem(1, 40), virtualItem(2, -5)}; });
    click("Item2");
    EXPECT_EQ(Preferences::Instance().Coins(), Preferences::maxCoins);
    EXPECT_EQ(settings.committed("coins", -1), Preferences::maxCoins);
    EXPECT_FALSE(shown("Thanks"));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) {
                                return l.find(
                                           "the Price of VirtualItems entry 1 is -5: a price "
                                           "cannot be below 0") != std::string::npos;
                            }),
              1);
}

TEST_F(StoreTest, TheSuccessDialogShowsTheTreatWhoseButtonWasPressed) {
    haveCoins(100);
    game::TreatShowcase* showcase = nullptr;
    open([&](StoreManager& s) {
        s.VirtualItems = {virtualItem(1, 30), virtualItem(2, 30)};
        showcase = &object("Showcase").add<game::TreatShowcase>();
        showcase->store = s;
        showcase->picture = &object("Picture").add<eng::Image>();
        // The button carries two bindings: this one passes 2 to ShowTreat, and the start hook adds
        // the purchase later. One click must do both.
        s.VirtualItems[1].ItemButton->onClick.push_back(
            {eng::Binding::Action::Call, &showcase->object(), "TreatShowcase", "ShowTreat", 2});
    });
    click("Item2");
    EXPECT_TRUE(shown("Thanks"));
    EXPECT_EQ(showcase->picture->sprite, "sprites/treat2.svg");
    call(*showcase, "ShowTreat", 3);
    EXPECT_TRUE(loggedFault()) << "no third item";
    // The failed call leaves the picture of the second treat standing.
    EXPECT_EQ(showcase->picture->sprite, "sprites/treat2.svg");
}

}  // namespace
}  // namespace game_test
