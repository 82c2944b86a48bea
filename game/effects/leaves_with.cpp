#include "game/effects/leaves_with.hpp"

#include "engine/scene/scene_object.hpp"

namespace game {

void LeavesWith::describe(eng::TypeBuilder<LeavesWith>& t) {
    t.field<&LeavesWith::leader>("leader");
}

void LeavesWith::onFrame() {
    if (!leader || !leader->activeInHierarchy()) object().setActive(false);
}

}  // namespace game
