#pragma once
// The adverts on the screen layer, drawn from what the ads service reports
// (AdsService::onScreen), whatever the backend: the banner, a strip where the
// report puts it, that takes no taps; and the interstitial, a full-screen card
// that covers the game, with its close control once the report says it shows.
#include <functional>

#include "engine/core/math.hpp"

namespace eng {

class SceneObject;
class SceneTree;
struct AdsOnScreen;

class AdCards {
  public:
    // Builds the cards, hidden, into tree; the close control calls onClose.
    AdCards(SceneTree& tree, std::function<void()> onClose);

    // Shows what the report holds, for a screen of screenSize logical pixels.
    void show(const AdsOnScreen& shown, Vec2 screenSize);
    // The close control, when it shows.
    const SceneObject* closeControl() const;

  private:
    SceneObject* banner_;
    SceneObject* bannerBack_;
    SceneObject* interstitial_;
    SceneObject* backdrop_;
    SceneObject* close_;
};

}  // namespace eng
