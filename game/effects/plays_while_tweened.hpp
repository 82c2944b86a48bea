#pragma once
// PlaysWhileTweened: a sound for an object that a tween carries (a tool sliding
// into view), but not for the same object dragged by the player. Its own audio
// source plays, looping, while `mover` is tweened and stops when it is not.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class PlaysWhileTweened : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> mover;  // the object whose tweens this sound goes with

    void onFrame() override;

    static void describe(eng::TypeBuilder<PlaysWhileTweened>& t);

  private:
    bool playing_ = false;
};

}  // namespace game
