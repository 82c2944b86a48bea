#pragma once
// Pedal: a big pedal a small child holds down to drive. While it is held the
// vehicle being played rolls in the pedal's direction; letting go stops it.
// The forward pedal can answer a tutorial message ("press the pedal").
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/levels/game_tutorial.hpp"

namespace game {

class Pedal : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> PlayerMain;  // the vehicles; the active one is driven
    int direction = 1;                      // 1 forward, -1 reverse
    float pressedScale = 0.9f;              // the pedal's scale while held, as pushed down
    eng::Ref<GameTutorial> tutorial;        // answered with tutorialStep on each press; empty: none
    int tutorialStep = 0;

    void onPointerDown() override;
    void onPointerUp() override;
    void onDisable() override;  // a pedal taken away lets go

    static void describe(eng::TypeBuilder<Pedal>& t);

  private:
    void drive(int towards);
    eng::Vec3 restScale_{1, 1, 1};
    bool held_ = false;
};

}  // namespace game
