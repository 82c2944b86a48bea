#pragma once
// VehicleDrive: a vehicle that rolls along the road while a pedal is held,
// forward to the right or in reverse, at its own speed, with its wheels
// turning and its engine sound playing while it moves. It stops at the ends
// of the level's road.
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class VehicleDrive : public eng::Behaviour {
  public:
    float speed = 3;           // world units per second of game time
    float wheelRadius = 0.4f;  // world units, for how fast the wheels turn
    float endMargin = 1.5f;    // world units kept between the vehicle's origin and a road end
    std::vector<eng::Ref<eng::SceneObject>> wheels;  // turned as the vehicle rolls
    eng::Ref<eng::AudioSource> driveSound;           // looping; plays while it moves

    // 1 forward, -1 reverse, 0 stop.
    void Drive(int direction);
    int direction() const { return direction_; }

    void onFrame() override;
    void onDisable() override;  // a vehicle put away stops

    static void describe(eng::TypeBuilder<VehicleDrive>& t);

  private:
    int direction_ = 0;
};

// The vehicle being played among vehicles: the first active child with a
// VehicleDrive, or vehicles itself; nullptr when none drives.
VehicleDrive* activeVehicle(eng::SceneObject& vehicles);

}  // namespace game
