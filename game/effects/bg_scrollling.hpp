#pragma once
// bgScrollling: scrolls the main texture of its object's material sideways,
// `speed` texture widths per second of game time, without moving the object.
// The offset follows game time itself (the fractional part of time x speed), so
// it never drifts; every material of the same name scrolls with it. At start it
// brings the particle effects "collision" and "partical1" in front (sorting
// order 50) and plays them. Disabling the object puts the offset back as it was.
#include <array>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class bgScrollling : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* collisionPuffs = "collision";
    static constexpr const char* sparkPuffs = "partical1";
    static constexpr std::array lookedUpNames{collisionPuffs, sparkPuffs};

    float speed = 0;              // texture widths per second; negative scrolls the other way
    eng::Vec2 savedOffset{0, 0};  // the offset when the start hook ran

    void onStart() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(eng::TypeBuilder<bgScrollling>& t);
};

}  // namespace game
