#include "engine/ui/controls.hpp"

#include <algorithm>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

void Button::click() {
    Ref<Button> self(*this);
    run(onClick, "click");
    if (!self) return;
    auto listeners = listeners_;
    for (auto& l : listeners) guarded(this, "listener", l);
}

void Button::lockedClick() { run(onLockedClick, "locked click"); }

void Button::run(const std::vector<Binding>& bindings, std::string_view what) {
    SceneTree& tree = this->tree();
    Ref<Button> self(*this);
    const std::vector<Binding> copy = bindings;  // a binding may change the list it is in
    for (std::size_t i = 0; i < copy.size() && self; ++i) {
        const Binding& b = copy[i];
        SceneObject* target = b.target.get();
        if (!target) {
            reportFault(this, what, "binding " + std::to_string(i) + " targets no object");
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
                for (auto& ref : behavioursOf(*target))
                    if (Behaviour* beh = ref.get();
                        beh && (b.behaviour.empty() || beh->kindName() == b.behaviour))
                        tree.call(*beh, b.method, b.arg);
                break;
            }
        }
    }
}

void Slider::setValue(float v) {
    // std::clamp needs its lower bound first, so the ends are sorted: minValue 10, maxValue 0 and
    // v 12 give 10.
    value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

}  // namespace eng
