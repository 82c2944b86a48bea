#pragma once
// A text label drawn with the system font (found through fontconfig).
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class TextLabel : public Part {
  public:
    enum class Align { Left, Center, Right };
    std::string text;
    Color color{0.2f, 0.15f, 0.1f, 1};
    float fontSize = 0.5f;  // line height in world units
    // The width of its box in local units (a card's, a label's): the text must
    // fit in it at fontSize. 0: no box.
    float maxWidth = 0;
    Align align = Align::Center;
    bool bold = true;
    int sortingOrder = 0;

    std::string_view kindName() const override { return "TextLabel"; }
    static void describe(TypeBuilder<TextLabel>& t);
};

}  // namespace eng
