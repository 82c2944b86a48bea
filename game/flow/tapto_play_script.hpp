#pragma once
// TaptoPlayScript: the splash screen's tap control opens the main menu.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class TaptoPlayScript : public eng::Behaviour {
  public:
    // The main menu is where the splash leads: its pictures are made while
    // the splash waits for the tap.
    void onStart() override;
    // Bound to the splash's tap control: loads the scene named "MainMenu".
    void LoadMenuScene();

    static void describe(eng::TypeBuilder<TaptoPlayScript>& t);
};

}  // namespace game
