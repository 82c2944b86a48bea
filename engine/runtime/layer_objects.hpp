#pragma once
// Building blocks of the screen layer's cards: pictures, texts, controls and
// the still surfaces that keep presses from the game behind, as plain objects
// of the layer's own tree. Positions and sizes are in world units of the
// layer's camera (10 units tall, as the game's scenes are).
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng::layer {

// An empty object, for grouping.
SceneObject& group(SceneTree& tree, SceneObject* parent, std::string name, Vec2 at = {0, 0});

// A picture (an SVG under content/), or a plain rectangle of colour when path is empty.
Sprite& picture(SceneTree& tree, SceneObject& parent, std::string name, std::string path, Vec2 at,
                Vec2 size, int order, Color color = {1, 1, 1, 1});

TextLabel& text(SceneTree& tree, SceneObject& parent, std::string name, std::string words, Vec2 at,
                float lineHeight, int order, Color color);

// A picture that is pressed and runs onClick when clicked.
SceneObject& control(SceneTree& tree, SceneObject& parent, std::string name, std::string path,
                     Vec2 at, Vec2 size, int order, std::function<void()> onClick);

// Makes the object's area (size, centred on it) take every press that lands on
// it, so nothing behind it is reached, and do nothing with it.
void stillSurface(SceneObject& object, Vec2 size);

}  // namespace eng::layer
