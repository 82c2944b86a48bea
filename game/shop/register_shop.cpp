#include "game/shop/register_shop.hpp"

#include "engine/scene/registry.hpp"
#include "game/shop/bus_selection.hpp"
#include "game/shop/refusal_cue.hpp"
#include "game/shop/shop_contracts.hpp"
#include "game/shop/store_manager.hpp"
#include "game/shop/treat_showcase.hpp"

namespace game {

void registerShopBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<BusSelection>("BusSelection");
    r.add<RefusalCue>("RefusalCue");
    r.add<StoreManager>("StoreManager");
    r.add<TreatShowcase>("TreatShowcase");
    requireShopContracts();
}

}  // namespace game
