#pragma once
// BlinkEffect: the object's sprite flickers for as long as the object lives,
// hidden for a random 0 to 1 s, then shown for a random 0 to 1 s, over and over.
// The sprite is set to plain white (hidden: alpha 0), so any tint it had is lost.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class BlinkEffect : public eng::Behaviour {
  public:
    float time = 0;  // seconds of the current wait; drawn afresh before every wait

    void onStart() override;

    static void describe(eng::TypeBuilder<BlinkEffect>& t);

  private:
    // Hidden, then shown, each for a random time under a second, over and over.
    eng::TimedRoutine blinkEffect();
};

}  // namespace game
