#pragma once
// Drag: lets the player move its object with the pointer. While held the object
// follows the pointer at z = 0, keeping the distance it had from the pointer at
// the press; on release it always jumps back to where it was picked up (a drop
// takes effect only through a trigger reaction that takes the object over).
// On stages 1 and 2 it also points the prompt arrows at the drop target while
// the object is held, and puts them back on release.
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/input/notification.hpp"

namespace game {

class Drag : public eng::Behaviour {
  public:
    // Raised at the end of every press, drag step and release.
    Notification<Drag> ActionDownEvent;
    Notification<Drag> ActionMoveEvent;
    Notification<Drag> ActionUpEvent;

    eng::Vec3 startPos{0, 0, 0};              // world position at the last press
    eng::Ref<eng::SceneObject> GamrmalaAnim;  // stage 1's cement tool only: its animation object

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
    void arrowOnPress();
    void arrowOnRelease();

    eng::Vec3 screenPoint{0, 0, 0};  // never written: pointer positions are taken at depth 0
    eng::Vec3 offset{0, 0, 0};       // object position minus pointer world point, at press
    bool held_ = false;
};

}  // namespace game
