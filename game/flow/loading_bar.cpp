#include "game/flow/loading_bar.hpp"

#include "engine/core/log.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {
constexpr float interstitialDelay = 1;  // seconds of game time
}  // namespace

void LoadingBar::describe(eng::TypeBuilder<LoadingBar>& t) {
    t.method<&LoadingBar::EndAnim>("EndAnim");
    // The string passed to invoke in start has to match this one.
    t.method<&LoadingBar::ShowInterstitial>("ShowInterstitial");
}

void LoadingBar::onStart() { callLater("ShowInterstitial", interstitialDelay); }

void LoadingBar::ShowInterstitial() { eng::log::debug("InterstitialCalled"); }

void LoadingBar::EndAnim() { requireGrandparent(object()).setActive(false); }

}  // namespace game
