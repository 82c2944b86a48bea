#include "engine/runtime/ad_cards.hpp"

#include "engine/physics/collider.hpp"
#include "engine/platform/ads.hpp"
#include "engine/runtime/layer_objects.hpp"
#include "engine/runtime/layer_palette.hpp"

namespace eng {

namespace {
constexpr Vec2 cardSize{13.5f, 9};  // the game's dialog card, drawn large
constexpr float cardBandY = 3.56f;  // the card's coloured band, from its centre
constexpr float closeSide = 1.3f;   // 48 CSS pixels on a phone held sideways
}  // namespace

AdCards::AdCards(SceneTree& tree, std::function<void()> onClose) {
    using namespace layer;
    banner_ = &group(tree, nullptr, "TestBanner");
    bannerBack_ = &picture(tree, *banner_, "Strip", "", {0, 0}, {1, 1}, 0, steelDark).object();
    stillSurface(*bannerBack_, {1, 1});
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
                      {closeSide, closeSide}, 13, std::move(onClose));
    banner_->setActive(false);
    interstitial_->setActive(false);
    close_->setActive(false);
}

void AdCards::show(const AdsOnScreen& shown, Vec2 screenSize) {
    // The layer's camera shows screenHeight world units over the screen's height.
    const float unitsPerPixel = screenSize.y > 0 ? layer::screenHeight / screenSize.y : 0;
    banner_->setActive(shown.banner.has_value());
    if (shown.banner) {
        Vec2 size = shown.banner->size * unitsPerPixel;
        Vec2 centre =
            (shown.banner->min + shown.banner->size / 2.f - screenSize / 2.f) * unitsPerPixel;
        banner_->localPosition = {centre.x, -centre.y, 0};
        bannerBack_->get<Sprite>()->size = size;
        bannerBack_->get<Collider2D>()->size = size;
    }
    interstitial_->setActive(shown.interstitial);
    if (shown.interstitial) {
        backdrop_->get<Sprite>()->size.x = screenSize.x * unitsPerPixel;
        backdrop_->get<Collider2D>()->size.x = screenSize.x * unitsPerPixel;
    }
    close_->setActive(shown.interstitial && shown.secondsUntilClose <= 0);
}

const SceneObject* AdCards::closeControl() const {
    return close_->activeInHierarchy() ? close_ : nullptr;
}

}  // namespace eng
