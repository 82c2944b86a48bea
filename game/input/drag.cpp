#include "game/input/drag.hpp"

#include "engine/animation/animation.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"

namespace game {

void DragHint::describe(eng::RecordBuilder<DragHint>& r) {
    r.field<&DragHint::arrow>("arrow");
    r.field<&DragHint::whileHeld>("whileHeld")
        .choices({{"points", WhileHeld::Points}, {"hides", WhileHeld::Hides}});
    r.field<&DragHint::onPress>("onPress");
    r.field<&DragHint::onRelease>("onRelease");
}

void Drag::describe(eng::TypeBuilder<Drag>& t) {
    t.field<&Drag::startPos>("startPos");
    t.field<&Drag::hint>("hint");
    t.field<&Drag::GamrmalaAnim>("GamrmalaAnim");
}

eng::Vec3 Drag::pointerWorld() const { return world().input.pointerWorld(screenPoint.z); }

// An arrow whose step is done may be gone, or put away: then there is nothing to move.
eng::SceneObject* Drag::hintArrow() const {
    eng::SceneObject* arrow = hint.arrow.get();
    return arrow && arrow->activeInHierarchy() && !arrow->isDestroyed() ? arrow : nullptr;
}

void Drag::onPointerDown() {
    held_ = true;
    startPos = object().position();
    offset = object().position() - pointerWorld();
    if (eng::SceneObject* arrow = hintArrow()) {
        if (hint.whileHeld == DragHint::WhileHeld::Points)
            placeArrow(*arrow, hint.onPress);
        else
            hideArrow(*arrow);
    }
    ActionDownEvent.raise();
}

void Drag::onPointerDrag() {
    eng::Vec3 q = pointerWorld() + offset;
    object().setPosition({q.x, q.y, 0});
    ActionMoveEvent.raise();
}

void Drag::onPointerUp() {
    held_ = false;
    world().input.setCursorVisible(true);
    object().setPosition(startPos);
    if (eng::SceneObject* arrow = hintArrow()) {
        if (hint.whileHeld == DragHint::WhileHeld::Points)
            placeArrow(*arrow, hint.onRelease);
        else
            showArrow(*arrow);
    }
    if (GamrmalaAnim) {
        // The animation is a hint for the first pick-up only: hide it for good.
        requirePart<eng::Sprite>(*GamrmalaAnim, "Sprite").color = {0, 0, 0, 0};
        GamrmalaAnim->setActive(false);
        requirePart<eng::Animation>(*GamrmalaAnim, "Animation").setEnabled(false);
    }
    ActionUpEvent.raise();
}

}  // namespace game
