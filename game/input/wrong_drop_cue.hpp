#pragma once
// WrongDropCue: sits beside a Drag and tells a child that a drop did not take:
// when the object is let go somewhere no target took it (it still has its Drag,
// no tween carries it on) and the drag had moved it away from where it was
// picked up, so it jumps back, a soft refusal sound plays.
// A press and release without moving, an object that nothing moves yet, and a
// drop that a target took (the Drag removed, the object deactivated, or slid
// on by a tween) make no sound.
#include "engine/audio/audio_source.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class WrongDropCue : public eng::Behaviour {
  public:
    eng::Ref<eng::AudioSource> sound;  // the refusal, one for the whole scene
    float minDistance = 0.3f;          // world units the drag must have moved it

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;

    static void describe(eng::TypeBuilder<WrongDropCue>& t);

  private:
    bool moved_ = false;           // the drag took the object this far from where it was
    eng::Vec3 pickedUp_{0, 0, 0};  // its world position at the press
};

}  // namespace game
