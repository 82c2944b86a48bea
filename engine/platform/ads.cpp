#include "engine/platform/ads.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace eng {

void TestAdsBackend::initialize() {
    requests_.push_back({Request::Kind::Initialize});
    log::debug("ads: initialise");
}

void TestAdsBackend::showBanner(BannerPosition position, BannerType type) {
    requests_.push_back({Request::Kind::ShowBanner, position, type});
    bannerVisible_ = true;
    bannerPosition_ = position;
    log::debug(position == BannerPosition::Top ? "ads: banner at top" : "ads: banner at bottom");
}

void TestAdsBackend::hideBanner() {
    requests_.push_back({Request::Kind::HideBanner});
    bannerVisible_ = false;
    log::debug("ads: hide banner");
}

void TestAdsBackend::showInterstitial() {
    requests_.push_back({Request::Kind::ShowInterstitial});
    interstitialVisible_ = true;
    log::debug("ads: interstitial");
}

int TestAdsBackend::count(Request::Kind kind) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const Request& r) { return r.kind == kind; }));
}

}  // namespace eng
