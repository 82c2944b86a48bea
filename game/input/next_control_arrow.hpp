#pragma once
// NextControlArrow: a prompt arrow for stages played with controls only. It
// points at the control to press next: of its controls, listed in the order of
// play, the last one that is active, can be clicked and has its centre in view.
// A step's earlier controls stay in view while the later ones come in, so the
// last in view is the newest. The arrow follows that control while it slides,
// its tip offset from the control's centre; with none in view its picture (the
// first child, as with every prompt arrow) is hidden.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class NextControlArrow : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> controls;  // in the order of play
    eng::Vec2 offset{1, 0};  // world units from the control's centre to the arrow's tip

    void onFrame() override;

    static void describe(eng::TypeBuilder<NextControlArrow>& t);

  private:
    // The control to press next, or nullptr when none is in view.
    eng::SceneObject* nextControl() const;
};

}  // namespace game
