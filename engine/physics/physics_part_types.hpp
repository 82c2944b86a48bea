#pragma once
// Registers the physics part kinds (colliders, the physics body) with the registry.

namespace eng {

void registerPhysicsPartTypes();

}  // namespace eng
