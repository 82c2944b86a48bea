/*
 * Reacts to vehicles entering or staying in the trigger: entry runs the unloading, the tutorial
 * answer and then the objective, while staying only repeats the answer. delivered_ is set only for
 * spots that count as objectives, so other spots unload again on each entry.
 */
#include "game/levels/delivery_spot.hpp"

#include "engine/physics/collider.hpp"
#include "engine/runtime/world.hpp"
#include "game/levels/objectives.hpp"
#include "game/levels/vehicle_drive.hpp"

namespace game {

namespace {

constexpr float dropSeconds = 0.6f;

// Whether the collider belongs to a vehicle (on it or on one of its parts).
bool isVehicle(const eng::Collider& collider) {
    // Walks up from the collider's own object through its parents, so a wheel's collider counts
    // when VehicleDrive sits on the vehicle's root.
    for (const eng::SceneObject* o = &collider.object(); o; o = o->parent())
        if (o->get<VehicleDrive>()) return true;
    return false;
}

}  // namespace

void DeliverySpot::describe(eng::TypeBuilder<DeliverySpot>& t) {
    t.field<&DeliverySpot::load>("load");
    t.field<&DeliverySpot::dropHeight>("dropHeight");
    t.field<&DeliverySpot::unloadSound>("unloadSound");
    t.field<&DeliverySpot::puff>("puff");
    t.field<&DeliverySpot::countsObjective>("countsObjective");
    t.field<&DeliverySpot::tutorial>("tutorial");
    t.field<&DeliverySpot::tutorialStep>("tutorialStep");
}

void DeliverySpot::onTriggerEnter(eng::Collider& other) {
    if (!isVehicle(other) || (countsObjective && delivered_)) return;
    unload();
    answerTutorial();
    if (!countsObjective) return;
    // Set before the objective is reported, so a further entry stops at the check above.
    delivered_ = true;
    completeObjective(world());
}

void DeliverySpot::onTriggerStay(eng::Collider& other) {
    // The tutorial ignores answers that come too early, so a vehicle already waiting here is
    // reported again until its message is up.
    if (isVehicle(other)) answerTutorial();
}

void DeliverySpot::unload() {
    if (unloadSound) unloadSound->play();
    if (puff) puff->play();
    if (!load) return;
    eng::SceneObject& l = *load;
    world().tweens.cancelAll(l);
    // Read once only: on a second arrival during a fall, the current height would be a point in
    // mid-air. With a rest height of 1 and dropHeight 2, each drop runs from 3 to 1.
    if (!loadRestY_) loadRestY_ = l.localPosition.y;
    const float restY = *loadRestY_;
    l.localPosition.y = restY + dropHeight;
    l.setActive(true);
    world().tweens.start({.target = l,
                          .y = restY,
                          .space = eng::Space::Local,
                          .duration = dropSeconds,
                          .ease = eng::EaseCurve::OutBounce});
}

void DeliverySpot::answerTutorial() {
    if (tutorial) tutorial->ShowInstruction(tutorialStep);
}

}  // namespace game
