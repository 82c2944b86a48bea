#pragma once
// Registers the part kinds of the scene core (the camera) with the registry.

namespace eng {

void registerScenePartTypes();

}  // namespace eng
