#include "game/shop/bought_treats.hpp"

#include "game/scene_access.hpp"

namespace game {

void BoughtTreats::describe(eng::TypeBuilder<BoughtTreats>& t) {
    t.field<&BoughtTreats::store>("store");
    t.field<&BoughtTreats::shown>("shown");
}

void BoughtTreats::showBought() {
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const VirtualItem& item = entryAt(store->VirtualItems, i, "VirtualItems");
        eng::SceneObject& treat = *shown[i];
        const bool bought = store->boughtCount(item) > 0;
        if (treat.activeSelf() != bought) treat.setActive(bought);
    }
}

}  // namespace game
