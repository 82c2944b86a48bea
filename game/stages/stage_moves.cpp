/*
 * Turns the stages' slides into tweens started on the world of the object that moves, with the
 * target position taken in its parent's space.
 */
#include "game/stages/stage_moves.hpp"

#include "engine/runtime/world.hpp"

namespace game {

void slideLocal(eng::SceneObject& object, std::optional<float> x, std::optional<float> y,
                float seconds) {
    // An empty x or y is passed on as empty: slideLocal(o, 3) names only x, so y has no target and
    // the move takes the default 1 s.
    object.world().tweens.start({.target = object,
                                 .x = x,
                                 .y = y,
                                 .space = eng::Space::Local,
                                 .duration = seconds,
                                 .ease = eng::EaseCurve::Linear});
}

void slideTrowel(eng::SceneObject& trowel, eng::Vec2 local) {
    trowel.world().tweens.start({.target = trowel,
                                 .x = local.x,
                                 .y = local.y,
                                 .space = eng::Space::Local,
                                 .duration = 2,
                                 .ease = eng::EaseCurve::Spring});
}

}  // namespace game
