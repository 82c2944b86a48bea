#pragma once
// AdsManager: the banner of a scene. Its start hook asks the ads service to
// initialise and, half a second of game time later, puts up a smart banner at
// the top of the screen, hiding any banner before it.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class AdsManager : public eng::Behaviour {
  public:
    void onStart() override;

    static void describe(eng::TypeBuilder<AdsManager>& t);

  private:
    // Called by name half a second after the start hook.
    void ShowBanner();
};

}  // namespace game
