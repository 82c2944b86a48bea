/*
 * Adds the three advert behaviours to the engine's shared registry, each under the name of its
 * class.
 */
#include "game/ads/register_ads.hpp"

#include "engine/scene/registry.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/show_ad.hpp"
#include "game/ads/show_inter_ad.hpp"

namespace game {

void registerAdsBehaviours() {
    eng::Registry& r = eng::registry();
    r.add<AdsManager>("AdsManager");
    r.add<ShowInterAd>("ShowInterAd");
    r.add<ShowAD>("ShowAD");
}

}  // namespace game
