#pragma once
// BoughtTreats: what the child's coins bought stays in the yard. Each entry of
// `shown` (in the order of the store's VirtualItems) is active while its item
// has been bought at least once (its count stored under its ItemKey), from the
// scene's start and from the frame of a purchase, across restarts.
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/shop/store_manager.hpp"

namespace game {

class BoughtTreats : public eng::Behaviour {
  public:
    eng::Ref<StoreManager> store;
    std::vector<eng::Ref<eng::SceneObject>> shown;  // entry i: the treat of VirtualItems[i]

    void onStart() override { showBought(); }
    void onFrame() override { showBought(); }

    static void describe(eng::TypeBuilder<BoughtTreats>& t);

  private:
    void showBought();
};

}  // namespace game
