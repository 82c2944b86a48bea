#include "engine/platform/ads.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

// Requests are diagnostics: play scripts and tests read them, the terminal
// shows them only when verbose.
void TestAdsBackend::initialize() {
    requests_.push_back({Request::Kind::Initialize});
    log::debug("ads: initialise");
}

void TestAdsBackend::showBanner(BannerPosition position, BannerType type) {
    requests_.push_back({Request::Kind::ShowBanner, position, type});
    log::debug(position == BannerPosition::Top ? "ads: banner at top" : "ads: banner at bottom");
    if (display_ == Display::LogOnly) return;
    bannerVisible_ = true;
    bannerPosition_ = position;
    bannerType_ = type;
}

void TestAdsBackend::hideBanner() {
    requests_.push_back({Request::Kind::HideBanner});
    log::debug("ads: hide banner");
    bannerVisible_ = false;
}

void TestAdsBackend::showInterstitial() {
    requests_.push_back({Request::Kind::ShowInterstitial});
    log::debug("ads: interstitial");
    // One card at a time: a request while one is up leaves it as it is.
    if (display_ == Display::LogOnly || interstitialVisible_) return;
    interstitialVisible_ = true;
    shownFor_ = 0;
}

AdsOnScreen TestAdsBackend::onScreen(Vec2 screen) const {
    AdsOnScreen shown;
    if (display_ == Display::LogOnly) return shown;
    if (bannerVisible_) {
        float height = bannerHeightShare * screen.y;
        float width = bannerType_ == BannerType::SmartBanner ? screen.x : height * 320 / 50;
        float top = bannerPosition_ == BannerPosition::Top ? 0 : screen.y - height;
        shown.banner = ScreenRect{{(screen.x - width) / 2, top}, {width, height}};
    }
    shown.interstitial = interstitialVisible_;
    if (interstitialVisible_)
        shown.secondsUntilClose = std::max(0.f, closeDelaySeconds - shownFor_);
    return shown;
}

void TestAdsBackend::advance(float realSeconds) {
    if (interstitialVisible_) shownFor_ += realSeconds;
}

bool TestAdsBackend::closeInterstitial() {
    if (!closeShown()) return false;
    interstitialVisible_ = false;
    return true;
}

int TestAdsBackend::count(Request::Kind kind) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const Request& r) { return r.kind == kind; }));
}

}  // namespace eng
