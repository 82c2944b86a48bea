#pragma once
// What the system puts over the game: the adverts and the grown-ups' check,
// in a tree of their own drawn above every scene, so no scene has to hold
// them and no scene change drops them.
//
// The layer is one of the input's layers, above the scene (Input::addLayer):
// a press on anything it shows is its own (the banner takes such a press and
// does nothing with it), and while an interstitial or the check is up every
// press is. Then the game is held: its frames stop, and a press the game held
// when it came up ends with no release or click. The back key closes the
// check as a "no", and the game does not see that press of it. What the layer
// shows follows the ads service's report and the gate once a frame, at the
// frame's end.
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
    // Registers the layer with input, above what is registered so far.
    ScreenLayer(Platform& platform, Input& input);
    ~ScreenLayer();
    ScreenLayer(const ScreenLayer&) = delete;
    ScreenLayer& operator=(const ScreenLayer&) = delete;

    // Before the frame: the frame loop's real time passes (an interstitial's
    // close control and the check's lockout wait on it), and a back key held
    // while the check is up answers it.
    void advance(float realSeconds);
    // Puts up what the ads service reports and the check, as they are now.
    void follow();
    // An interstitial or the grown-ups' check is up, as the ads service and the
    // gate say now: the game is held.
    bool holdsGame() const;

    const SceneTree& tree() const { return tree_; }
    // The layer's own pointer routing (where its controls answer a press).
    const Input& input() const { return input_; }
    // Where a player taps (screen pixels) the interstitial's close control, once it
    // shows, and the check's keys and close control while it is up.
    std::optional<Vec2> closePoint() const;
    std::optional<Vec2> gateKeyPoint(int digit) const;
    std::optional<Vec2> gateClosePoint() const;

  private:
    std::optional<Vec2> screenPointOf(const SceneObject* object) const;

    Platform& platform_;
    Input& input_;
    SceneTree tree_;
    SpritePictures pictures_;
    AdCards cards_;
    GatePanel gate_;
};

}  // namespace eng
