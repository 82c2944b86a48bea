#include "game/ads/ads_manager.hpp"

#include "engine/runtime/world.hpp"

namespace game {

namespace {
constexpr float bannerDelay = 0.5f;  // seconds of game time
}  // namespace

void AdsManager::describe(eng::TypeBuilder<AdsManager>& t) {
    // start() invokes the method by this string, so the two must stay the same.
    t.method<&AdsManager::ShowBanner>("ShowBanner");
}

void AdsManager::onStart() {
    world().platform.ads().initialize();
    callLater("ShowBanner", bannerDelay);
}

void AdsManager::ShowBanner() {
    eng::AdsService& ads = world().platform.ads();
    ads.hideBanner();
    ads.showBanner(eng::BannerPosition::Top, eng::BannerType::SmartBanner);
}

}  // namespace game
