#pragma once
// What one frame draws, in order: every enabled sprite, image, text label,
// particle emitter and slider on an active object, sorted by sorting order,
// then depth (farther from the camera first), then scene order. A raised
// object (the one the pointer carries) and its children are drawn after all
// the rest, in their own order, so it passes over whatever it is carried across.
#include <cstddef>
#include <vector>

namespace eng {

class Camera;
class Part;
class SceneObject;
class SceneTree;

struct DrawItem {
    enum class Kind { Sprite, Text, Particles, Slider };
    Kind kind;
    Part* part;
    int sortingOrder;
    float depth;             // world units in front of the camera
    std::size_t sceneIndex;  // position in scene order
};

std::vector<DrawItem> collectDrawItems(const SceneTree& tree, const Camera& camera,
                                       const SceneObject* raised = nullptr);

}  // namespace eng
