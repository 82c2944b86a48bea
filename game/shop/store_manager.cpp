#include "game/shop/store_manager.hpp"

#include <algorithm>
#include <functional>

#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "game/flow/preferences.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

constexpr std::size_t successDialog = 0;
constexpr std::size_t shortOfCoinsDialog = 1;

// The child of an item's button that shows one of its values.
template <class PartType>
PartType& buttonChild(const eng::Ref<eng::Button>& button, std::string_view child,
                      std::string_view kind) {
    eng::SceneObject* found = button->object().findChild(child);
    if (!found)
        throw eng::EmptyReference("\"" + button->object().name + "\" has no child \"" +
                                  std::string(child) + "\"");
    return requirePart<PartType>(*found, kind);
}

// Fills an item's button and binds its click, as both kinds of item do; purchase gets the item
// number.
template <class Item>
void bindItem(const Item& item, std::string priceText, std::function<void(int)> purchase) {
    buttonChild<eng::TextLabel>(item.ItemButton, "Name", "TextLabel").text = item.Name;
    buttonChild<eng::TextLabel>(item.ItemButton, "Price", "TextLabel").text = std::move(priceText);
    buttonChild<eng::Image>(item.ItemButton, "Icon", "Image").sprite = item.Icon;
    const int itemNumber = item.ItemID;
    item.ItemButton->addListener(
        [purchase = std::move(purchase), itemNumber] { purchase(itemNumber); });
}

}  // namespace

void StoreManager::describe(eng::TypeBuilder<StoreManager>& t) {
    t.field<&StoreManager::VirtualItems>("VirtualItems");
    t.field<&StoreManager::CurrencyItems>("CurrencyItems");
    t.field<&StoreManager::MessageDialogue>("MessageDialogue");
    t.field<&StoreManager::Coins>("Coins");
    t.field<&StoreManager::noPaymentDialog>("noPaymentDialog");
    t.method<&StoreManager::PurchaseVirtualItem>("PurchaseVirtualItem");
    t.method<&StoreManager::PurchaseInAppItem>("PurchaseInAppItem");
}

void StoreManager::onStart() {
    InitializeStore();
    UpdateCoins();
}

void StoreManager::InitializeStore() {
    // A binding reaches the store through a checked reference: a click after the store is gone is a
    // fault.
    eng::Ref<StoreManager> store(*this);
    // Every purchase asks the grown-ups' check, whose one rule tells coins from money.
    auto through = [store](eng::GuardedAction what, void (StoreManager::*purchase)(int)) {
        return [store, what, purchase](int id) {
            store->world().platform.afterGrownUpCheck(
                what, [store, purchase, id] { ((*store).*purchase)(id); });
        };
    };
    for (const VirtualItem& item : VirtualItems)
        bindItem(
            item, std::to_string(item.Price),
            through(eng::GuardedAction::EarnedCoinPurchase, &StoreManager::PurchaseVirtualItem));
    for (const CurrencyItem& item : CurrencyItems)
        bindItem(item, item.Price,
                 through(eng::GuardedAction::RealMoneyPurchase, &StoreManager::PurchaseInAppItem));
}

void StoreManager::PurchaseVirtualItem(int id) {
    const VirtualItem& item = entryAt(VirtualItems, id - 1, "VirtualItems");
    requirePrice(item.Price, "the Price of VirtualItems entry " + std::to_string(id - 1));
    Preferences& preferences = Preferences::Instance();
    if (preferences.Coins() < item.Price) {
        entryAt(MessageDialogue, shortOfCoinsDialog, "MessageDialogue")->setActive(true);
        return;
    }
    {
        // The lower balance and the count of the treat bought reach the disk together.
        eng::SettingsStore& store = requireSettings(world());
        auto purchase = store.groupWrites();
        preferences.Coins(preferences.Coins() - item.Price);
        if (!item.ItemKey.empty()) store.setInt(item.ItemKey, boughtCount(item) + 1);
        store.persist();
    }
    entryAt(MessageDialogue, successDialog, "MessageDialogue")->setActive(true);
    UpdateCoins();
}

int StoreManager::boughtCount(const VirtualItem& item) const {
    return item.ItemKey.empty() ? 0 : std::max(0, requireSettings(world()).getInt(item.ItemKey, 0));
}

void StoreManager::PurchaseInAppItem(int) {
    UpdateCoins();
    // This build takes no payments: the card says so in a picture rather than nothing happening.
    if (noPaymentDialog) noPaymentDialog->setActive(true);
}

void StoreManager::UpdateCoins() { Coins->text = std::to_string(Preferences::Instance().Coins()); }

bool StoreManager::CoinsCheck(int amount) const {
    return Preferences::Instance().Coins() >= amount;
}

}  // namespace game
