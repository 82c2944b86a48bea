#pragma once
// The goods of the store, as the scene lists them: VirtualItem, bought with
// the game's coins, and CurrencyItem, shown with a price in money. Plain
// records whose fields the scene sets; ItemKey and AmountToGive are kept for
// the scenes and not read by the store.
#include <string>

#include "engine/content/field_codec.hpp"
#include "engine/ui/controls.hpp"

namespace game {

struct VirtualItem {
    std::string Name;  // shown on the button's "Name" label
    int ItemID = 0;    // item number: its index in VirtualItems + 1
    std::string ItemKey;
    int Price = 0;  // coins; shown on the "Price" label
    int AmountToGive = 0;
    std::string Icon;  // picture shown on the "Icon" image, a path inside content/
    eng::Ref<eng::Button> ItemButton;

    static void describe(eng::RecordBuilder<VirtualItem>& r) {
        r.field<&VirtualItem::Name>("Name");
        r.field<&VirtualItem::ItemID>("ItemID");
        r.field<&VirtualItem::ItemKey>("ItemKey");
        r.field<&VirtualItem::Price>("Price");
        r.field<&VirtualItem::AmountToGive>("AmountToGive");
        r.field<&VirtualItem::Icon>("Icon");
        r.field<&VirtualItem::ItemButton>("ItemButton");
    }
};

struct CurrencyItem {
    std::string Name;
    int ItemID = 0;  // passed to PurchaseInAppItem
    std::string ItemKey;
    std::string Price;  // a money price, shown exactly as written
    std::string Icon;
    eng::Ref<eng::Button> ItemButton;

    static void describe(eng::RecordBuilder<CurrencyItem>& r) {
        r.field<&CurrencyItem::Name>("Name");
        r.field<&CurrencyItem::ItemID>("ItemID");
        r.field<&CurrencyItem::ItemKey>("ItemKey");
        r.field<&CurrencyItem::Price>("Price");
        r.field<&CurrencyItem::Icon>("Icon");
        r.field<&CurrencyItem::ItemButton>("ItemButton");
    }
};

}  // namespace game
