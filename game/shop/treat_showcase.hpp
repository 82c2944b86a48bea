#pragma once
// TreatShowcase: the store's success dialog shows off the treat just bought.
// An item's button calls ShowTreat(item number) through its scene binding
// before the store's own purchase runs, so when the purchase opens the
// dialog its picture is already that item's icon. A refused purchase leaves
// the dialog closed, so choosing the picture early does no harm.
#include "engine/render/sprite.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/shop/store_manager.hpp"

namespace game {

class TreatShowcase : public eng::Behaviour {
  public:
    eng::Ref<StoreManager> store;
    eng::Ref<eng::Image> picture;  // shows the treat

    // Shows the icon of the store's virtual item with this number (from 1).
    void ShowTreat(int itemId);

    static void describe(eng::TypeBuilder<TreatShowcase>& t);
};

}  // namespace game
