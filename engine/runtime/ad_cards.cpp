#include "engine/runtime/ad_cards.hpp"

#include "engine/physics/collider.hpp"
#include "engine/platform/ads.hpp"
#include "engine/runtime/layer_objects.hpp"
#include "engine/runtime/layer_palette.hpp"

namespace eng {

namespace {
constexpr float bannerHeight = AdCards::bannerHeightShare * layer::screenHeight;
constexpr Vec2 cardSize{13.5f, 9};  // the game's dialog card, drawn large
constexpr float cardBandY = 3.56f;  // the card's coloured band, from its centre
constexpr float closeSide = 1.3f;   // 48 CSS pixels on a phone held sideways
}  // namespace

AdCards::AdCards(SceneTree& tree) {
    using namespace layer;
    banner_ = &group(tree, nullptr, "TestBanner", {0, screenHeight / 2 - bannerHeight / 2});
    bannerBack_ =
        &picture(tree, *banner_, "Strip", "", {0, 0}, {1, bannerHeight}, 0, steelDark).object();
    stillSurface(*bannerBack_, {1, bannerHeight});
    text(tree, *banner_, "Label", "Test advert  \u00b7  a banner shows here", {0, 0}, 0.36f, 2,
         white);

    interstitial_ = &group(tree, nullptr, "TestInterstitial");
    backdrop_ = &picture(tree, *interstitial_, "Backdrop", "", {0, 0}, {1, screenHeight}, 10, steel)
                     .object();
    stillSurface(*backdrop_, {1, screenHeight});
    SceneObject& card = group(tree, interstitial_, "Card", {0, -0.2f});
    picture(tree, card, "Panel", "sprites/panel.svg", {0, 0}, cardSize, 11);
    text(tree, card, "Title", "Test advert", {0, cardBandY}, 0.75f, 12, white);
    picture(tree, card, "Picture", "sprites/promo-painter.svg", {0, 0.55f}, {4.9f, 3.5f}, 12);
    text(tree, card, "Message", "An advert would play here.", {0, -2.1f}, 0.5f, 12, outline);
    text(tree, card, "Hint", "It closes with the button at the top.", {0, -2.85f}, 0.36f, 12,
         steelDark);
    close_ = &control(tree, card, "Close", "sprites/ad-close.svg", {5.9f, cardBandY},
                      {closeSide, closeSide}, 13, [this] {
                          if (ads_) ads_->closeInterstitial();
                      });
    banner_->setActive(false);
    interstitial_->setActive(false);
    close_->setActive(false);
}

void AdCards::show(TestAdsBackend* ads, float screenWidth) {
    ads_ = ads;
    bool drawn = ads && ads->display() == TestAdsBackend::Display::Drawn;
    bool bannerUp = drawn && ads->bannerVisible();
    banner_->setActive(bannerUp);
    if (bannerUp) {
        float top = ads->bannerPosition() == BannerPosition::Top ? 1 : -1;
        banner_->localPosition.y = top * (layer::screenHeight / 2 - bannerHeight / 2);
        // A smart banner spans the screen; a plain one is the standard 320 x 50 shape.
        float width =
            ads->bannerType() == BannerType::SmartBanner ? screenWidth : bannerHeight * 320 / 50;
        bannerBack_->get<Sprite>()->size.x = width;
        bannerBack_->get<Collider2D>()->size.x = width;
    }
    bool cardUp = drawn && ads->interstitialVisible();
    interstitial_->setActive(cardUp);
    if (cardUp) {
        backdrop_->get<Sprite>()->size.x = screenWidth;
        backdrop_->get<Collider2D>()->size.x = screenWidth;
    }
    close_->setActive(cardUp && ads->closeShown());
}

bool AdCards::interstitialUp() const { return interstitial_->activeSelf(); }

const SceneObject* AdCards::closeControl() const {
    return close_->activeInHierarchy() ? close_ : nullptr;
}

}  // namespace eng
