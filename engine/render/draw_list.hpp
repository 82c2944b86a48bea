#pragma once
// What one frame draws, in order: every enabled sprite, image, text label,
// particle emitter and slider on an active object, sorted by sorting order,
// then depth (farther from the camera first), then scene order.
#include <cstddef>
#include <vector>

namespace eng {

class Camera;
class Part;
class SceneTree;

struct DrawItem {
    enum class Kind { Sprite, Text, Particles, Slider };
    Kind kind;
    Part* part;
    int sortingOrder;
    float depth;             // world units in front of the camera
    std::size_t sceneIndex;  // position in scene order
};

std::vector<DrawItem> collectDrawItems(const SceneTree& tree, const Camera& camera);

}  // namespace eng
