#include "engine/physics/physics_part_types.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

void Collider3D::describe(TypeBuilder<Collider3D>& t) {
    t.field<&Collider3D::isTrigger>("isTrigger");
    t.field<&Collider3D::center>("center");
    t.field<&Collider3D::size>("size");
}

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
    t.field<&Collider2D::isTrigger>("isTrigger");
    t.field<&Collider2D::offset>("offset");
    t.field<&Collider2D::size>("size");
}

void CircleCollider2D::describe(TypeBuilder<CircleCollider2D>& t) {
    t.field<&CircleCollider2D::isTrigger>("isTrigger");
    // The 2D shapes name their displacement offset where BoxCollider uses center.
    t.field<&CircleCollider2D::offset>("offset");
    t.field<&CircleCollider2D::radius>("radius");
}

void PhysicsBody::describe(TypeBuilder<PhysicsBody>& t) {
    t.field<&PhysicsBody::isKinematic>("isKinematic");
}

void registerPhysicsPartTypes() {
    registry().add<Collider3D>("Collider");
    registry().add<Collider2D>("Collider2D");
    registry().add<CircleCollider2D>("CircleCollider2D");
    registry().add<PhysicsBody>("PhysicsBody");
}

}  // namespace eng
