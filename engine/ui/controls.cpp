/*
 * Carries out a button's click and keeps a slider's value within its range. A click runs the
 * bindings in order, then the listeners; a binding whose target is gone is reported and skipped.
 */
#include "engine/ui/controls.hpp"

#include <algorithm>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void Button::click() {
    SceneTree& tree = this->tree();
    Ref<Button> self(*this);
    for (std::size_t i = 0; i < onClick.size() && self; ++i) {
        // Copied, because what the binding calls may change onClick and leave a reference into it
        // dangling.
        const Binding b = onClick[i];
        SceneObject* target = b.target.get();
        if (!target) {
            reportFault(this, "click", "binding " + std::to_string(i) + " targets no object");
            continue;
        }
        switch (b.action) {
            case Binding::Action::Show:
                target->setActive(true);
                break;
            case Binding::Action::Hide:
                target->setActive(false);
                break;
            case Binding::Action::Call: {
                // An empty behaviour name calls the method on every behaviour of the target.
                for (auto& ref : behavioursOf(*target))
                    if (Behaviour* beh = ref.get();
                        beh && (b.behaviour.empty() || beh->kindName() == b.behaviour))
                        tree.call(*beh, b.method, b.arg);
                break;
            }
        }
    }
    // Iterating a copy means a listener added during these calls first runs on the next click.
    auto listeners = listeners_;
    for (auto& l : listeners) guarded(this, "listener", l);
}

void Slider::setValue(float v) {
    // std::clamp needs its lower bound first, so the ends are sorted: minValue 10, maxValue 0 and
    // v 12 give 10.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

}  // namespace eng
