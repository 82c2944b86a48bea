#pragma once
// How hit testing sees what render draws: an object is drawn at its sprite's
// sorting order, else its text label's, else 0, and its picture is its
// sprite's size.
#include "engine/input/input.hpp"

namespace eng {

class SpritePictures : public Pictures {
  public:
    int orderOf(const SceneObject& object) const override;
    std::optional<Vec2> sizeOf(const SceneObject& object) const override;
};

}  // namespace eng
