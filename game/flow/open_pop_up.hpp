#pragma once
// OpenPopUp: the privacy pop-up's control opens the privacy page.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class OpenPopUp : public eng::Behaviour {
  public:
    void OnColickPrivacy();

    static void describe(eng::TypeBuilder<OpenPopUp>& t);
};

}  // namespace game
