#pragma once
// 2D sprite: a picture (SVG or PNG under content/) drawn centred on its pivot,
// size world units, tinted by its colour. Draw order is the sorting order,
// then depth (farther first).
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class Sprite : public Part {
  public:
    std::string
        sprite;   // asset path inside content/, e.g. "sprites/truck.svg"; empty: a solid rectangle
    Color color;  // alpha above 1 is kept as written, drawn as 1
    int sortingOrder = 0;
    Vec2 size{1, 1};         // world units, before the object's scale
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom left
    bool flipX = false;

    std::string_view kindName() const override { return "Sprite"; }
    static void describe(TypeBuilder<Sprite>& t);
};

// A UI image: drawn like a sprite, usually on a control.
class Image : public Sprite {
  public:
    std::string_view kindName() const override { return "Image"; }
    static void describe(TypeBuilder<Image>& t);
};

}  // namespace eng
