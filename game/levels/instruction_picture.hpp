#pragma once
// InstructionPicture: on the instruction panel, shows the picture of the level
// being played (entry Current-1 of pictures) and hides the others, each time
// the panel opens.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class InstructionPicture : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::SceneObject>> pictures;  // one per level, in level order

    void onEnable() override;

    static void describe(eng::TypeBuilder<InstructionPicture>& t);
};

}  // namespace game
