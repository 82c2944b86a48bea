/*
 * Binds the colliders' and the physics body's fields to text names, one describe for each type,
 * and adds the four types to the registry under names of their own.
 */
#include "engine/physics/physics_part_types.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    // The name is a string apart from the member pointer, so renaming the member does not change
    // it.
    t.field<&BoxCollider::isTrigger>("isTrigger");
    t.field<&BoxCollider::center>("center");
    t.field<&BoxCollider::size>("size");
}

void BoxCollider2D::describe(TypeBuilder<BoxCollider2D>& t) {
    t.field<&BoxCollider2D::isTrigger>("isTrigger");
    t.field<&BoxCollider2D::offset>("offset");
    t.field<&BoxCollider2D::size>("size");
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
    registry().add<BoxCollider>("BoxCollider");
    registry().add<BoxCollider2D>("BoxCollider2D");
    registry().add<CircleCollider2D>("CircleCollider2D");
    registry().add<PhysicsBody>("PhysicsBody");
}

}  // namespace eng
