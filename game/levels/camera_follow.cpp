#include "game/levels/camera_follow.hpp"

#include <algorithm>

#include "engine/runtime/world.hpp"
#include "game/levels/road.hpp"
#include "game/levels/vehicle_drive.hpp"

namespace game {

void CameraFollow::describe(eng::TypeBuilder<CameraFollow>& t) {
    t.field<&CameraFollow::PlayerMain>("PlayerMain");
    t.field<&CameraFollow::lead>("lead");
    t.field<&CameraFollow::halfWidth>("halfWidth");
    t.field<&CameraFollow::catchUp>("catchUp");
    t.field<&CameraFollow::overhang>("overhang");
}

void CameraFollow::onFrame() {
    VehicleDrive* vehicle = activeVehicle(*PlayerMain);
    if (!vehicle) return;
    float target = vehicle->object().position().x + lead;
    if (auto road = activeRoad(world()))
        target = std::max(road->left - overhang + halfWidth,
                          std::min(target, road->right + overhang - halfWidth));
    eng::Vec3 p = object().position();
    const float share = placed_ ? std::min(1.f, catchUp * world().clock.deltaTime()) : 1.f;
    p.x += (target - p.x) * share;
    object().setPosition(p);
    placed_ = true;
}

}  // namespace game
