#pragma once
// The movements the stage behaviours share.
#include <optional>

#include "engine/core/math.hpp"

namespace eng {
class SceneObject;
}

namespace game {

// Slides object in its parent's space along the axes given, linear, in seconds.
void slideLocal(eng::SceneObject& object, std::optional<float> x, std::optional<float> y = {},
                float seconds = 1);

// The trowel of stage 2: where it waits for the next cement spot, and where it
// is parked while a brick is laid (both in its parent's space).
inline constexpr eng::Vec2 trowelRest{2, 0.4886184f};
inline constexpr eng::Vec2 trowelParking{6, 2};

// Slides the trowel to a place in its parent's space: 2 s, spring.
void slideTrowel(eng::SceneObject& trowel, eng::Vec2 local);

}  // namespace game
