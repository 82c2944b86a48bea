#include "game/effects/scroll_script.hpp"

#include "engine/runtime/world.hpp"

namespace game {

void ScrollScript::describe(eng::TypeBuilder<ScrollScript>& t) {
    t.field<&ScrollScript::speed>("speed");
    t.field<&ScrollScript::direction>("direction");
}

void ScrollScript::onFrame() {
    eng::Vec3 v{speed.x * direction.x, speed.y * direction.y, 0};
    eng::SceneObject& o = object();
    o.setPosition(o.position() + o.rotation() * (v * world().clock.deltaTime()));
}

}  // namespace game
