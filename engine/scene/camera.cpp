/*
 * Converts between screen pixels and world units using the object's position and rotation; given
 * the same screenSize, each conversion undoes the other.
 */
#include "engine/scene/camera.hpp"

#include "engine/scene/scene_object.hpp"

namespace eng {

Vec3 Camera::screenToWorld(Vec3 s, Vec2 screenSize) const {
    const SceneObject& o = object();
    Quat q = o.rotation();
    // One scale serves both axes: with orthographicSize 5 and a screen 1000 pixels high, a pixel
    // is 0.01 units.
    float unitsPerPixel = viewHeight() / screenSize.y;
    Vec3 right = q * Vec3(1, 0, 0), up = q * Vec3(0, 1, 0), fwd = q * Vec3(0, 0, 1);
    return o.position() + right * ((s.x - screenSize.x * 0.5f) * unitsPerPixel) +
           up * ((screenSize.y * 0.5f - s.y) * unitsPerPixel) + fwd * s.z;
}

Vec3 Camera::worldToScreen(Vec3 w, Vec2 screenSize) const {
    const SceneObject& o = object();
    // The inverse rotation turns the world offset into camera axes, so local.z is negative behind
    // the camera.
    Quat q = glm::inverse(o.rotation());
    Vec3 local = q * (w - o.position());
    float pixelsPerUnit = screenSize.y / viewHeight();
    return {screenSize.x * 0.5f + local.x * pixelsPerUnit,
            screenSize.y * 0.5f - local.y * pixelsPerUnit, local.z};
}

Vec3 Camera::forward() const { return object().rotation() * Vec3(0, 0, 1); }

}  // namespace eng
