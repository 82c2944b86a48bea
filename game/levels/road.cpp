#include "game/levels/road.hpp"

#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"

namespace game {

std::optional<RoadSpan> activeRoad(const eng::World& world) {
    const eng::SceneObject* road = world.findWithTag("road");
    const eng::Sprite* sprite = road ? road->get<eng::Sprite>() : nullptr;
    if (!sprite) return std::nullopt;
    const float width = sprite->size.x * road->lossyScale().x;
    const float left = road->position().x - width * sprite->pivot.x;
    return RoadSpan{left, left + width};
}

}  // namespace game
