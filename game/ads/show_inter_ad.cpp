#include "game/ads/show_inter_ad.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float interstitialDelay = 1;  // seconds of game time
}  // namespace

void ShowInterAd::describe(eng::TypeBuilder<ShowInterAd>& t) {
    t.method<&ShowInterAd::EndAnim>("EndAnim");
    // Must match the string start() passes to invoke().
    t.method<&ShowInterAd::ShowInterstitial>("ShowInterstitial");
}

void ShowInterAd::onStart() { callLater("ShowInterstitial", interstitialDelay); }

void ShowInterAd::ShowInterstitial() {
    world().platform.ads().showInterstitial();
    eng::log::debug("InterstitialCalled");
}

// The slot has to sit at least two levels deep in the scene tree.
void ShowInterAd::EndAnim() { requireGrandparent(object()).setActive(false); }

}  // namespace game
