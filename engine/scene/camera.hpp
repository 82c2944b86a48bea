#pragma once
// Orthographic camera looking along its forward axis (+z for an unrotated
// camera). Screen points are logical pixels with the origin at the top left.
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class Camera : public Part {
  public:
    float orthographicSize = 5;  // half the visible height, world units
    Color background{0.55f, 0.8f, 0.95f, 1};

    // The world point under a screen point, at depth world units in front of the camera.
    Vec3 screenToWorld(Vec3 screenAndDepth, Vec2 screenSize) const;
    // The screen point (x, y) of a world point; z is its depth in front of the camera.
    Vec3 worldToScreen(Vec3 world, Vec2 screenSize) const;
    Vec3 forward() const;
    // Visible world height and width.
    float viewHeight() const { return orthographicSize * 2; }
    float viewWidth(Vec2 screenSize) const { return viewHeight() * screenSize.x / screenSize.y; }

    std::string_view kindName() const override { return "Camera"; }
    static void describe(TypeBuilder<Camera>& t);
};

}  // namespace eng
