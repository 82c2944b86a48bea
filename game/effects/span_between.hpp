#pragma once
// SpanBetween: the object's sprite stretches from one point to another each
// frame, like a rope between a fixed wheel and a hook that moves. The sprite
// stands upright between the two points' heights, centred between them; its
// width is left as it is.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SpanBetween : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> top;     // where the sprite's top edge is held
    eng::Ref<eng::SceneObject> bottom;  // where its bottom edge is held

    void onFrame() override;

    static void describe(eng::TypeBuilder<SpanBetween>& t);
};

}  // namespace game
