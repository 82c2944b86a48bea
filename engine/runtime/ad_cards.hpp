#pragma once
// The test adverts on the screen layer: the banner, a strip the full width of
// the screen at the top, bannerHeightShare of its height, that takes no taps;
// and the interstitial, a full-screen card that covers the game, with its
// close control once the backend lets it be closed.
#include <optional>

#include "engine/core/math.hpp"

namespace eng {

class SceneObject;
class SceneTree;
class TestAdsBackend;

class AdCards {
  public:
    static constexpr float bannerHeightShare = 0.08f;

    // Builds the cards, hidden, into tree; closing calls the backend that show() was given.
    explicit AdCards(SceneTree& tree);

    // Shows what ads holds up (nothing when it is not drawn), laid out for a
    // screen screenWidth world units wide.
    void show(TestAdsBackend* ads, float screenWidth);
    bool interstitialUp() const;
    // The close control, when it shows.
    const SceneObject* closeControl() const;

  private:
    TestAdsBackend* ads_ = nullptr;
    SceneObject* banner_;
    SceneObject* bannerBack_;
    SceneObject* interstitial_;
    SceneObject* backdrop_;
    SceneObject* close_;
};

}  // namespace eng
