#pragma once
// LoadingBar: the bar of a loading overlay. The overlay hides itself when the
// bar's animation ends (the animation calls EndAnim); a second after the bar
// starts it writes "InterstitialCalled" to the log.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class LoadingBar : public eng::Behaviour {
  public:
    void onStart() override;
    // Bound to the end of the bar's animation: deactivates the bar's grandparent, the overlay.
    void EndAnim();

    static void describe(eng::TypeBuilder<LoadingBar>& t);

  private:
    // Called by name one second after the start hook.
    void ShowInterstitial();
};

}  // namespace game
