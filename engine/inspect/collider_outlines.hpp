#pragma once
// The outlines of the enabled colliders of every object active in the scene,
// drawn over the game (under the inspector's window), and the hit order under
// the pointer: a number beside each object a press there would try, 1 first.
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

class SceneObject;
class SceneTree;

// toDisplay: a point of the game's picture to ImGui's display.
struct PictureToDisplay {
    Vec2 offset{0, 0};
    float scale = 1;
    Vec2 operator()(Vec2 p) const { return offset + p * scale; }
};

void drawColliderOutlines(const SceneTree& tree, Vec2 logicalSize,
                          const PictureToDisplay& toDisplay,
                          const std::vector<SceneObject*>& hitOrder);

}  // namespace eng
