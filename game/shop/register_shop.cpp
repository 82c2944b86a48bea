#include "game/shop/register_shop.hpp"

#include "engine/scene/registry.hpp"
#include "game/shop/bought_treats.hpp"
#include "game/shop/bus_selection.hpp"
#include "game/shop/chosen_vehicle_picture.hpp"
#include "game/shop/purchase_celebration.hpp"
#include "game/shop/refusal_cue.hpp"
#include "game/shop/shop_contracts.hpp"
#include "game/shop/store_manager.hpp"
#include "game/shop/treat_showcase.hpp"

namespace game {

void registerShopBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<BoughtTreats>("BoughtTreats");
    r.add<BusSelection>("BusSelection");
    r.add<ChosenVehiclePicture>("ChosenVehiclePicture");
    r.add<PurchaseCelebration>("PurchaseCelebration");
    r.add<RefusalCue>("RefusalCue");
    r.add<StoreManager>("StoreManager");
    r.add<TreatShowcase>("TreatShowcase");
    requireShopContracts();
}

}  // namespace game
