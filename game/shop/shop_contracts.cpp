#include "game/shop/shop_contracts.hpp"

#include <set>
#include <string>
#include <vector>

#include "engine/content/scene_check.hpp"
#include "game/shop/bus_selection.hpp"
#include "game/shop/store_manager.hpp"

namespace game {

namespace {

void negativePrice(std::vector<eng::FieldFault>& faults, std::string place, int price) {
    if (price < 0)
        faults.push_back({std::move(place), "a price is " + std::to_string(price) +
                                                "; no price can be below 0 (it would give coins)"});
}

// Every vehicle has its price and its details panel; there is a vehicle to show.
std::vector<eng::FieldFault> vehicleScreen(const eng::Behaviour& b) {
    const auto& s = static_cast<const BusSelection&>(b);
    std::vector<eng::FieldFault> faults;
    if (s.buses.empty()) faults.push_back({"/buses", "the screen needs at least one vehicle"});
    const std::pair<const char*, std::size_t> lists[] = {{"prices", s.prices.size()},
                                                         {"specs", s.specs.size()}};
    for (auto [name, size] : lists)
        if (size < s.buses.size())
            faults.push_back(
                {std::string("/") + name, "holds " + std::to_string(size) + " entries for " +
                                              std::to_string(s.buses.size()) + " vehicles"});
    for (std::size_t i = 0; i < s.prices.size(); ++i)
        negativePrice(faults, "/prices/" + std::to_string(i), s.prices[i]);
    return faults;
}

// Item numbers, once each, from 1 (a virtual item's number picks its entry), and prices
// from 0.
template <class Item>
void itemNumbers(const std::vector<Item>& items, const char* list, bool numberIsPlace,
                 std::vector<eng::FieldFault>& faults) {
    std::set<int> seen;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string place = std::string("/") + list + "/" + std::to_string(i) + "/ItemID";
        const int id = items[i].ItemID;
        if (!seen.insert(id).second)
            faults.push_back({place, "item number " + std::to_string(id) +
                                         " is given twice; each item needs its own"});
        else if (numberIsPlace && (id < 1 || id > static_cast<int>(items.size())))
            faults.push_back({place, "item number " + std::to_string(id) +
                                         " has no entry; numbers run from 1 to " +
                                         std::to_string(items.size())});
    }
}

std::vector<eng::FieldFault> store(const eng::Behaviour& b) {
    const auto& s = static_cast<const StoreManager&>(b);
    std::vector<eng::FieldFault> faults;
    itemNumbers(s.VirtualItems, "VirtualItems", true, faults);
    itemNumbers(s.CurrencyItems, "CurrencyItems", false, faults);
    for (std::size_t i = 0; i < s.VirtualItems.size(); ++i)
        negativePrice(faults, "/VirtualItems/" + std::to_string(i) + "/Price",
                      s.VirtualItems[i].Price);
    return faults;
}

}  // namespace

void requireShopContracts() {
    eng::requireFields("BusSelection", vehicleScreen);
    eng::requireFields("StoreManager", store);
}

}  // namespace game
