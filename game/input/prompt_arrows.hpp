#pragma once
// Prompt arrows: the objects named "ArrowPoint", "ArrowPoint (1)" ... "ArrowPoint (4)"
// that point the player at the next thing to do. An arrow is found by name among
// the active objects; its picture is its first child, shown or hidden through the
// alpha of that child's sprite colour (red, green and blue stay 1); it is placed in
// its parent's space, always at z = 10.
#include <string_view>

#include "engine/core/math.hpp"

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace game {

// What a helper does when the arrow is not there: fault (the running hook stops
// there, as with any missing named object) or skip it and go on.
enum class IfArrowMissing { Fault, Skip };

void showArrow(eng::World& world, std::string_view name,
               IfArrowMissing ifMissing = IfArrowMissing::Fault);
void hideArrow(eng::World& world, std::string_view name,
               IfArrowMissing ifMissing = IfArrowMissing::Fault);
// Places the arrow at (local.x, local.y, 10) in its parent's space.
void placeArrow(eng::World& world, std::string_view name, eng::Vec2 local,
                IfArrowMissing ifMissing = IfArrowMissing::Fault);
// Destroys the arrow at the end of the frame; an arrow already gone is left alone.
void destroyArrow(eng::World& world, std::string_view name);

// The same, for an arrow already at hand.
void showArrow(eng::SceneObject& arrow);
void hideArrow(eng::SceneObject& arrow);
void placeArrow(eng::SceneObject& arrow, eng::Vec2 local);

}  // namespace game
