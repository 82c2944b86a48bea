#pragma once
// StoreManager: a small store screen. At start it fills each item's button
// (its "Name", "Price" and "Icon" children) from the item's record and binds
// the button's click to a purchase with the item number copied at that
// moment. A virtual item costs coins from Preferences, counts one more bought
// under its ItemKey (in the same grouped write) and shows the success dialog,
// or the short-of-coins dialog when the balance is too low; a money item's
// button refreshes the coin label and says in a picture that this build takes
// no payments.
#include <string>
#include <vector>

#include "engine/render/text_label.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/shop/store_items.hpp"

namespace game {

class StoreManager : public eng::Behaviour {
  public:
    std::vector<VirtualItem> VirtualItems;  // in item-number order
    std::vector<CurrencyItem> CurrencyItems;
    // Entry 0: shown after a purchase; entry 1: shown when the coins are too few.
    std::vector<eng::Ref<eng::SceneObject>> MessageDialogue;
    eng::Ref<eng::TextLabel> Coins;  // the coin balance
    // Shown when a money item is chosen (past the grown-ups' check): this build
    // has no payment service. May be left empty.
    eng::Ref<eng::SceneObject> noPaymentDialog;

    void onStart() override;

    // Buys the virtual item with item number id (from 1): the price of entry id - 1.
    void PurchaseVirtualItem(int id);
    // A money item: refreshes the coin label and shows noPaymentDialog; id is not used.
    void PurchaseInAppItem(int id);
    // How many times the item was bought, stored under its ItemKey (0 without a key).
    int boughtCount(const VirtualItem& item) const;

    static void describe(eng::TypeBuilder<StoreManager>& t);

  private:
    void InitializeStore();
    void UpdateCoins();
    bool CoinsCheck(int amount) const;  // the balance is at least amount; no step uses it
};

}  // namespace game
