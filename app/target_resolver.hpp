#pragma once
// Finds the objects that play-script TARGETs name, and the screen point where
// the pointer touches them.
#include <optional>
#include <string>
#include <string_view>

#include "app/script.hpp"
#include "engine/core/math.hpp"

namespace eng {
class Behaviour;
class SceneObject;
class World;
}  // namespace eng

namespace app {

// The object a TARGET names; nullptr with the reason in error.
eng::SceneObject* resolveTarget(const eng::World& world, const Target& target, std::string& error);

// The first behaviour of a registered class in scene order, on active objects
// before inactive ones; nullptr when none.
eng::Behaviour* firstBehaviour(const eng::World& world, std::string_view className);

// The screen point of a world point through the main camera; none (and error) without a camera.
std::optional<eng::Vec2> screenPoint(const eng::World& world, eng::Vec3 point, eng::Vec2 screenSize,
                                     std::string& error);

// The world point a tap on an object aims at: the centre of its collider or
// control, else of its sprite, else its position.
eng::Vec3 aimPoint(const eng::SceneObject& object);

// Where the pointer touches an object: its aim point through the main camera.
std::optional<eng::Vec2> touchPoint(const eng::World& world, const eng::SceneObject& object,
                                    eng::Vec2 screenSize, std::string& error);

}  // namespace app
