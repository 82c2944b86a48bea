#include "engine/ui/controls.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/world.hpp"

namespace eng {

void Button::click() {
    World& w = world();
    Ref<Button> self(*this);
    // A control's own audio source is its click sound.
    if (AudioSource* sound = object().get<AudioSource>(); sound && sound->enabled()) sound->play();
    for (std::size_t i = 0; i < onClick.size() && self; ++i) {
        const Binding b = onClick[i];
        SceneObject* target = b.target.get();
        if (!target) {
            w.reportFault(this, "click", "binding " + std::to_string(i) + " targets no object");
            continue;
        }
        switch (b.action) {
            case Binding::Action::Show: target->setActive(true); break;
            case Binding::Action::Hide: target->setActive(false); break;
            case Binding::Action::Call: {
                std::vector<Ref<Behaviour>> behaviours;
                for (auto& p : target->parts())
                    if (auto* beh = dynamic_cast<Behaviour*>(p.get());
                        beh && (b.behaviour.empty() || beh->kindName() == b.behaviour))
                        behaviours.push_back(beh);
                for (auto& ref : behaviours)
                    if (Behaviour* beh = ref.get()) w.call(*beh, b.method, b.arg);
                break;
            }
        }
    }
    auto listeners = listeners_;
    for (auto& l : listeners) w.guarded(this, "listener", l);
}

void Slider::setValue(float v) { value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

}  // namespace eng
