#include "engine/ui/ui_part_types.hpp"

#include "engine/scene/registry.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

void Button::describe(TypeBuilder<Button>& t) {
    t.field<&Button::interactable>("interactable");
    t.field<&Button::hitSize>("hitSize");
    t.field<&Button::lockedSprite>("lockedSprite").asset();
    t.field<&Button::lockedSize>("lockedSize");
    t.field<&Button::lockedOffset>("lockedOffset");
    t.field<&Button::onClick>("onClick");
    t.field<&Button::onLockedClick>("onLockedClick");
}

// The check goes through setValue(), so a reversed range works too: minValue 5, maxValue 2 and
// value 9 give 5.
void Slider::describe(TypeBuilder<Slider>& t) {
    t.field<&Slider::minValue>("minValue");
    t.field<&Slider::maxValue>("maxValue");
    t.field<&Slider::value>("value");
    t.field<&Slider::size>("size");
    // A value outside the range given is brought into it.
    t.check([](Slider& s, FieldContext&, const GivenMembers&) { s.setValue(s.value); });
}

void registerUiPartTypes() {
    registry().add<Button>("Button");
    registry().add<Slider>("Slider");
}

}  // namespace eng
