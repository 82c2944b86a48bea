#pragma once
// PatchedCracks: the crack level's objective count. Each crack of the list
// that is gone (patched and destroyed) is one objective of the level done.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class PatchedCracks : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> cracks;

    void onStart() override;
    void onFrame() override;

    static void describe(eng::TypeBuilder<PatchedCracks>& t);

  private:
    std::size_t remaining() const;
    std::size_t remaining_ = 0;
};

}  // namespace game
