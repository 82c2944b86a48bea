#pragma once
// Registers the part kinds that draw (sprite, image, text label, particle
// emitter, material) with the registry.

namespace eng {

void registerRenderPartTypes();

}  // namespace eng
