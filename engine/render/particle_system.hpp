#pragma once
// Steps every particle emitter of the world by the frame's game time (so a
// time scale of 0 freezes them). Runs headless too: add it to the world with
// World::addSystem, whether or not anything is drawn.
#include "engine/scene/world.hpp"

namespace eng {

class ParticleSystem : public FrameSystem {
public:
    // Simulates each enabled emitter on an active object.
    void update(World& world) override;
};

}  // namespace eng
