#pragma once
// What the system puts over the game: the test adverts and the grown-ups'
// check, in a tree of their own drawn above every scene, so no scene has to
// hold them and no scene change drops them.
//
// The layer takes the pointer before the game. A press belongs to the layer
// when a card that holds the game is up as it starts, or when it starts on
// anything the layer shows (the banner takes such a press and does nothing
// with it); the game sees the pointer up for as long as that press lasts.
// While an interstitial or the check is up the game's frames stop, and a
// press the game held when it came up ends with no release or click. The back
// key closes the check as a "no", and the game does not see that press of it.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_pictures.hpp"
#include "engine/runtime/ad_cards.hpp"
#include "engine/runtime/gate_panel.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

class Platform;

class ScreenLayer {
  public:
    // game: the game's input, which the platform feeds and the layer reads first.
    ScreenLayer(Platform& platform, Input& game);

    // Before the game's frame: follows what the ads backend and the gate show
    // and runs the pointer through the layer's controls. realSeconds is the
    // frame loop's own time (the interstitial's close waits on it).
    void frame(float realSeconds);
    // After the game's frame: puts up what the game asked for during it.
    void follow();
    // An interstitial or the grown-ups' check is up: the game is held.
    bool holdsGame() const { return cards_.interstitialUp() || gate_.up(); }

    const SceneTree& tree() const { return tree_; }
    // Where a player taps (screen pixels) the interstitial's close control, once it
    // shows, and the check's keys and close control while it is up.
    std::optional<Vec2> closePoint() const;
    std::optional<Vec2> gateKeyPoint(int digit) const;
    std::optional<Vec2> gateClosePoint() const;

  private:
    std::optional<Vec2> screenPointOf(const SceneObject* object) const;

    Platform& platform_;
    Input& game_;
    SceneTree tree_;
    Input input_{tree_};
    SpritePictures pictures_;
    AdCards cards_;
    GatePanel gate_;
    bool wasDown_ = false, ownsPress_ = false, held_ = false;
};

}  // namespace eng
