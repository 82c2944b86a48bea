#pragma once
// ShowAD: an object that answers a press on its collider with the log line
// "InterstitialCalled"; it asks for no advert.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ShowAD : public eng::Behaviour {
  public:
    void onPointerDown() override;

    static void describe(eng::TypeBuilder<ShowAD>&) {}
};

}  // namespace game
