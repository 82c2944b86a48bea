#pragma once
// The animation system: each frame (after the tweens) it moves every playing
// animation of the world on by the frame's game time.
#include "engine/scene/world.hpp"

namespace eng {

class AnimationSystem : public FrameSystem {
public:
    void update(World& world) override;
};

}  // namespace eng
