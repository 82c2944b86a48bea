#include "game/input/drag.hpp"

#include "engine/animation/animation.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "game/flow/build_indices.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"

namespace game {

namespace {

bool isBrick(const eng::SceneObject& o) {
    return o.name == "brick3" || o.name == "brick2" || o.name == "brick1";
}

// Arrows whose target was destroyed once its step was done are skipped.
constexpr IfArrowMissing skip = IfArrowMissing::Skip;

}  // namespace

void Drag::describe(eng::TypeBuilder<Drag>& t) {
    t.field<&Drag::startPos>("startPos");
    t.field<&Drag::GamrmalaAnim>("GamrmalaAnim");
}

eng::Vec3 Drag::pointerWorld() const { return world().input.pointerWorld(screenPoint.z); }

void Drag::onPointerDown() {
    held_ = true;
    startPos = object().position();
    offset = object().position() - pointerWorld();
    arrowOnPress();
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
    arrowOnRelease();
    ActionUpEvent.raise();
}

void Drag::arrowOnPress() {
    eng::World& w = world();
    const eng::SceneObject& held = object();
    int index = w.scenes.activeIndex();
    if (index == stage1Index) {
        if (held.name == "Frame")
            placeArrow(w, "ArrowPoint", {-0.28f, -1.07f}, skip);
        else if (held.tag == "tool")
            hideArrow(w, "ArrowPoint (2)", skip);
    } else if (index == stage2Index) {
        if (held.name == "sandpart")
            placeArrow(w, "ArrowPoint (1)", {-0.38f, -0.71f}, skip);
        else if (held.name == "KandiTool")
            placeArrow(w, "ArrowPoint (3)", {-0.23f, 2.67f}, skip);
        else if (isBrick(held))
            placeArrow(w, "ArrowPoint (4)", {-0.248f, 2.468f}, skip);
    }
}

void Drag::arrowOnRelease() {
    eng::World& w = world();
    const eng::SceneObject& held = object();
    int index = w.scenes.activeIndex();
    if (index == stage1Index) {
        if (held.name == "Frame") {
            placeArrow(w, "ArrowPoint", {-0.28f, 1.2f}, skip);
        } else if (held.tag == "tool") {
            showArrow(w, "ArrowPoint (2)", skip);
            // The tool's animation is a hint for the first pick-up only: hide it for good.
            requirePart<eng::Sprite>(*GamrmalaAnim, "Sprite").color = {0, 0, 0, 0};
            GamrmalaAnim->setActive(false);
            requirePart<eng::Animation>(*GamrmalaAnim, "Animation").setEnabled(false);
        }
    } else if (index == stage2Index) {
        if (held.name == "sandpart")
            placeArrow(w, "ArrowPoint (1)", {-2.86f, -0.18f}, skip);
        else if (held.name == "KandiTool")
            placeArrow(w, "ArrowPoint (3)", {3.009f, 1.368f}, skip);
        else if (isBrick(held))
            placeArrow(w, "ArrowPoint (4)", {-0.86f, 1.658f}, skip);
    }
}

}  // namespace game
