/*
 * Turns pointer presses into Drive calls on the active vehicle, with held_ pairing a press with
 * one release.
 */
#include "game/levels/pedal.hpp"

#include "engine/runtime/world.hpp"
#include "game/levels/vehicle_drive.hpp"

namespace game {

void Pedal::describe(eng::TypeBuilder<Pedal>& t) {
    t.field<&Pedal::PlayerMain>("PlayerMain");
    t.field<&Pedal::direction>("direction");
    t.field<&Pedal::pressedScale>("pressedScale");
    t.field<&Pedal::tutorial>("tutorial");
    t.field<&Pedal::tutorialStep>("tutorialStep");
}

void Pedal::drive(int towards) {
    if (VehicleDrive* vehicle = activeVehicle(*PlayerMain)) vehicle->Drive(towards);
}

void Pedal::onPointerDown() {
    // A repeated press must not save the shrunken scale as the resting one: 1 stays 1, not 0.9.
    if (!held_) restScale_ = object().localScale;
    held_ = true;
    object().localScale = restScale_ * pressedScale;
    drive(direction);
    if (tutorial) tutorial->ShowInstruction(tutorialStep);
}

void Pedal::onPointerUp() {
    // Keeps disabling an unpressed pedal from stopping a vehicle that another pedal drives.
    if (!held_) return;
    held_ = false;
    object().localScale = restScale_;
    drive(0);
}

void Pedal::onDisable() { onPointerUp(); }

}  // namespace game
