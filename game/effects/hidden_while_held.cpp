#include "game/effects/hidden_while_held.hpp"

#include "engine/render/sprite.hpp"
#include "game/input/drag.hpp"
#include "game/scene_access.hpp"

namespace game {

void HiddenWhileHeld::describe(eng::TypeBuilder<HiddenWhileHeld>& t) {
    t.field<&HiddenWhileHeld::holder>("holder");
}

void HiddenWhileHeld::onFrame() {
    const Drag* drag = holder ? holder->get<Drag>() : nullptr;
    bool hide = drag && drag->held();
    if (hide == hidden_) return;
    hidden_ = hide;
    eng::Color& color = requirePart<eng::Sprite>(object(), "Sprite").color;
    if (hide) {
        shownAlpha_ = color.a;
        color.a = 0;
    } else {
        color.a = shownAlpha_;
    }
}

}  // namespace game
