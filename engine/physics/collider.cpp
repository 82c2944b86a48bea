#include "engine/physics/collider.hpp"

#include <cmath>

#include "engine/scene/scene_object.hpp"

namespace eng {

namespace {
// The point in the object's local space, taken at the depth of ref (so a box
// is hit wherever it sits along the view axis).
Vec3 toLocal(const SceneObject& o, Vec2 worldXY, float depth) {
    return Vec3(o.worldToLocal() * Vec4(worldXY.x, worldXY.y, depth, 1));
}
}  // namespace

bool Collider3D::containsPoint(Vec2 worldXY) const {
    Vec3 l = toLocal(object(), worldXY, worldCenter().z) - center;
    return std::abs(l.x) <= size.x * 0.5f && std::abs(l.y) <= size.y * 0.5f;
}

Vec3 Collider3D::worldCenter() const { return Vec3(object().localToWorld() * Vec4(center, 1)); }

Vec3 Collider2D::worldCenter() const { return Vec3(object().localToWorld() * Vec4(offset, 0, 1)); }

bool Collider2D::containsPoint(Vec2 worldXY) const {
    Vec3 l = toLocal(object(), worldXY, object().position().z) - Vec3(offset, 0);
    return std::abs(l.x) <= size.x * 0.5f && std::abs(l.y) <= size.y * 0.5f;
}

bool CircleCollider2D::containsPoint(Vec2 worldXY) const {
    Vec3 c = worldCenter();
    Vec3 s = object().lossyScale();
    float r = radius * std::max(std::abs(s.x), std::abs(s.y));
    Vec2 d = worldXY - Vec2(c);
    return glm::dot(d, d) <= r * r;
}

}  // namespace eng
