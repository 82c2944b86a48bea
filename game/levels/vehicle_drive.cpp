#include "game/levels/vehicle_drive.hpp"

#include <algorithm>

#include "engine/runtime/world.hpp"
#include "game/levels/road.hpp"

namespace game {

namespace {
constexpr float degreesPerRadian = 57.29578f;
}  // namespace

void VehicleDrive::describe(eng::TypeBuilder<VehicleDrive>& t) {
    t.field<&VehicleDrive::speed>("speed");
    t.field<&VehicleDrive::wheelRadius>("wheelRadius");
    t.field<&VehicleDrive::endMargin>("endMargin");
    t.field<&VehicleDrive::wheels>("wheels");
    t.field<&VehicleDrive::driveSound>("driveSound");
    t.method<&VehicleDrive::Drive>("Drive");
}

void VehicleDrive::Drive(int direction) {
    direction_ = std::clamp(direction, -1, 1);
    if (!driveSound) return;
    // The sound is started only when silent, so a repeated Drive(1) does not restart it.
    if (direction_ == 0)
        driveSound->stop();
    else if (!driveSound->isPlaying())
        driveSound->play();
}

void VehicleDrive::onDisable() { direction_ = 0; }

void VehicleDrive::onFrame() {
    if (direction_ == 0) return;
    eng::Vec3 p = object().position();
    const float from = p.x;
    p.x += direction_ * speed * world().clock.deltaTime();
    if (auto road = activeRoad(world()))
        p.x = std::max(road->left + endMargin, std::min(p.x, road->right - endMargin));
    object().setPosition(p);
    const float turned = -(p.x - from) / wheelRadius * degreesPerRadian;
    for (const eng::Ref<eng::SceneObject>& wheel : wheels) wheel->rotate({0, 0, turned});
}

VehicleDrive* activeVehicle(eng::SceneObject& vehicles) {
    for (const auto& child : vehicles.children())
        if (child->activeInHierarchy())
            if (auto* drive = child->get<VehicleDrive>()) return drive;
    return vehicles.get<VehicleDrive>();
}

}  // namespace game
