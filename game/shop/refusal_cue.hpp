#pragma once
// RefusalCue: how the vehicle screen says "no" without words. Play() shakes
// its object sideways about its resting place and plays its object's audio
// source (a soft buzz), if it has one. A shake that starts while one runs
// starts again from the resting place, so shakes never drift.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween_service.hpp"

namespace game {

class RefusalCue : public eng::Behaviour {
  public:
    float amplitude = 0.25f;  // world units of the first swing
    float duration = 0.5f;    // seconds of game time until it is still

    void onCreate() override;  // takes the resting place
    void Play();

    static void describe(eng::TypeBuilder<RefusalCue>& t);

  private:
    eng::Vec3 rest_{0, 0, 0};  // local position it shakes about
    eng::TweenId shake_ = 0;
};

}  // namespace game
