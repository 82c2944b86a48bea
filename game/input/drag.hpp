#pragma once
// Drag: lets the player move its object with the pointer. While held the object
// follows the pointer at z = 0, keeping the distance it had from the pointer at
// the press; on release it always jumps back to where it was picked up (a drop
// takes effect only through a trigger reaction that takes the object over).
// Its hint, when the scene gives one, is a prompt arrow that points at the drop
// target while the object is held and back at the object on release, or that
// hides while it is held; and a hint animation that the first release ends.
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/input/notification.hpp"

namespace game {

// The prompt arrow a dragged object moves (prompt_arrows.hpp).
struct DragHint {
    enum class WhileHeld { Points, Hides };
    eng::Ref<eng::SceneObject> arrow;  // none: no arrow (or it is gone with its step)
    WhileHeld whileHeld = WhileHeld::Points;
    eng::Vec2 onPress{0, 0};    // where it points while held (Points), in its parent's space
    eng::Vec2 onRelease{0, 0};  // where it points again after the release

    static void describe(eng::RecordBuilder<DragHint>& r);
};

class Drag : public eng::Behaviour {
  public:
    // Raised at the end of every press, drag step and release.
    Notification<Drag> ActionDownEvent;
    Notification<Drag> ActionMoveEvent;
    Notification<Drag> ActionUpEvent;

    eng::Vec3 startPos{0, 0, 0};  // world position at the last press
    DragHint hint;
    eng::Ref<eng::SceneObject>
        GamrmalaAnim;  // a hint animation, put away for good at the first release

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    bool movesWithPointer() const override { return true; }
    // Between a press and its release (an object put away while held stays held).
    bool held() const { return held_; }

    static void describe(eng::TypeBuilder<Drag>& t);

  private:
    // The pointer's world point at the depth of screenPoint.z in front of the camera.
    eng::Vec3 pointerWorld() const;
    // The hint's arrow while it is there and active, else nullptr.
    eng::SceneObject* hintArrow() const;

    eng::Vec3 screenPoint{0, 0, 0};  // never written: pointer positions are taken at depth 0
    eng::Vec3 offset{0, 0, 0};       // object position minus pointer world point, at press
    bool held_ = false;
};

}  // namespace game
