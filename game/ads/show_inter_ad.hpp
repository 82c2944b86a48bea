#pragma once
// ShowInterAd: an advert slot that asks for one interstitial a second of game
// time after its start hook, and writes "InterstitialCalled" to the log
// whether or not one was shown.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ShowInterAd : public eng::Behaviour {
  public:
    void onStart() override;
    // For a control or an animation of the scene: deactivates the slot's grandparent.
    void EndAnim();

    static void describe(eng::TypeBuilder<ShowInterAd>& t);

  private:
    // Called by name one second after the start hook.
    void ShowInterstitial();
};

}  // namespace game
