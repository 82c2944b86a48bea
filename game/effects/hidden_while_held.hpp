#pragma once
// HiddenWhileHeld: a faint hint of a draggable object steps aside while the
// child holds the real one, and shows again as it is let go. Its sprite's alpha
// drops to 0 while `holder`'s Drag is held and comes back as it was.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class HiddenWhileHeld : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> holder;  // the draggable object this hint stands for

    void onFrame() override;

    static void describe(eng::TypeBuilder<HiddenWhileHeld>& t);

  private:
    bool hidden_ = false;
    float shownAlpha_ = 1;  // the sprite's alpha when it was hidden
};

}  // namespace game
