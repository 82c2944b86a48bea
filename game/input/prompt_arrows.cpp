#include "game/input/prompt_arrows.hpp"

#include <string>

#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

constexpr float arrowDepth = 10;

// The arrow, or nullptr when it is missing and may be skipped.
eng::SceneObject* findArrow(eng::World& world, std::string_view name, IfArrowMissing ifMissing) {
    if (ifMissing == IfArrowMissing::Fault) return &requireObject(world, name);
    return world.find(name);
}

void setPictureAlpha(eng::SceneObject& arrow, float alpha) {
    requirePart<eng::Sprite>(arrow.child(0), "Sprite").color = {1, 1, 1, alpha};
}

}  // namespace

void showArrow(eng::SceneObject& arrow) { setPictureAlpha(arrow, 1); }
void hideArrow(eng::SceneObject& arrow) { setPictureAlpha(arrow, 0); }
void placeArrow(eng::SceneObject& arrow, eng::Vec2 local) {
    arrow.localPosition = {local.x, local.y, arrowDepth};
}

void showArrow(eng::World& world, std::string_view name, IfArrowMissing ifMissing) {
    if (eng::SceneObject* arrow = findArrow(world, name, ifMissing)) showArrow(*arrow);
}

void hideArrow(eng::World& world, std::string_view name, IfArrowMissing ifMissing) {
    if (eng::SceneObject* arrow = findArrow(world, name, ifMissing)) hideArrow(*arrow);
}

void placeArrow(eng::World& world, std::string_view name, eng::Vec2 local,
                IfArrowMissing ifMissing) {
    if (eng::SceneObject* arrow = findArrow(world, name, ifMissing)) placeArrow(*arrow, local);
}

void destroyArrow(eng::World& world, std::string_view name) {
    if (eng::SceneObject* arrow = world.find(name)) world.destroy(*arrow);
}

}  // namespace game
