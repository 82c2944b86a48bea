#pragma once
// ScrollScript: moves its object at a constant velocity along its own axes,
// speed x direction units per second of game time, with no bound: a bird or a
// plane crossing the sky keeps going while its object is active.
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ScrollScript : public eng::Behaviour {
  public:
    eng::Vec2 speed{3, 0};       // units per second, per axis
    eng::Vec2 direction{-1, 0};  // sign or weight per axis

    void onFrame() override;

    static void describe(eng::TypeBuilder<ScrollScript>& t);
};

}  // namespace game
