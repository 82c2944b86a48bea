#pragma once
// Registers the animation part with the registry.

namespace eng {

void registerAnimationPartTypes();

}  // namespace eng
