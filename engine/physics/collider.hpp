#pragma once
// Colliders. 3D box colliders (part kind "Collider") meet 3D colliders; 2D
// colliders (a box, "Collider2D", or a circle, "CircleCollider2D") meet 2D ones. A pair reports
// trigger hooks when at least one side is a trigger and both are enabled on active objects.
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class Collider : public Part {
  public:
    bool isTrigger = false;
    virtual bool is2D() const = 0;
    // Whether a world point, seen along the camera's view (z ignored for 2D),
    // lies inside; used for pointer hits.
    virtual bool containsPoint(Vec2 worldXY) const = 0;
    // Centre in world space.
    virtual Vec3 worldCenter() const = 0;
};

// 3D box, centre and size in the object's local space; the part kind "Collider".
class Collider3D : public Collider {
  public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};
    bool is2D() const override { return false; }
    bool containsPoint(Vec2 worldXY) const override;
    Vec3 worldCenter() const override;
    std::string_view kindName() const override { return "Collider"; }
    static void describe(TypeBuilder<Collider3D>& t);
};

// 2D box, offset and size in the object's local space. Every 2D collider is one
// of these, so the 2D trigger hook passes a Collider2D.
class Collider2D : public Collider {
  public:
    Vec2 offset{0, 0};
    Vec2 size{1, 1};
    bool is2D() const override { return true; }
    bool containsPoint(Vec2 worldXY) const override;
    Vec3 worldCenter() const override;
    std::string_view kindName() const override { return "Collider2D"; }
    static void describe(TypeBuilder<Collider2D>& t);
};

// 2D circle around the offset; it has no box, so its description leaves size out.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    bool containsPoint(Vec2 worldXY) const override;
    std::string_view kindName() const override { return "CircleCollider2D"; }
    static void describe(TypeBuilder<CircleCollider2D>& t);
};

// A physics body. Trigger hooks need none; it is here so that scene authors
// can give one and behaviours can destroy it.
class PhysicsBody : public Part {
  public:
    bool isKinematic = true;
    std::string_view kindName() const override { return "PhysicsBody"; }
    static void describe(TypeBuilder<PhysicsBody>& t);
};

}  // namespace eng
