#pragma once
// The road of the level being played: the active object tagged "road". Only
// the running level's objects are active, so there is one. Its sprite's width
// is how far a vehicle can drive and the camera can follow.
#include <optional>

namespace eng {
class World;
}

namespace game {

struct RoadSpan {
    float left, right;  // world x of the road's ends
};

// The span of the active road; none when no road is active.
std::optional<RoadSpan> activeRoad(const eng::World& world);

}  // namespace game
