#pragma once
// CameraFollow: keeps the vehicle being played in view. The camera glides
// after it along x, showing at most `overhang` past the ends of the level's
// road, and jumps onto it in its first frame so a level opens on its vehicle.
// The overhang lets a vehicle stopped at a road's end stand clear of the
// screen's edge and of the pedals in the bottom corners.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class CameraFollow : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> PlayerMain;  // the vehicles; the active one is followed
    float lead = 3;                         // world units the camera looks ahead of the vehicle
    float halfWidth = 8.9f;                 // half the view's width in world units
    float catchUp = 4;                      // share of the distance closed per second of game time
    float overhang = 0;                     // world units the view may show past each road end

    void onFrame() override;

    static void describe(eng::TypeBuilder<CameraFollow>& t);

  private:
    bool placed_ = false;
};

}  // namespace game
