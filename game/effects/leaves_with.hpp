#pragma once
// LeavesWith: a hint that belongs to another object goes when that object
// does. Once `leader` is inactive or destroyed, this object deactivates itself
// for good (say, a faint copy that marks where something goes, gone once the
// thing has arrived and vanished).
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class LeavesWith : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> leader;  // the object this one leaves with

    void onFrame() override;

    static void describe(eng::TypeBuilder<LeavesWith>& t);
};

}  // namespace game
