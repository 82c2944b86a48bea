/*
 * Copies a store item's icon path to a picture; numbers count from 1, so item 3 reads entry 2, and
 * a number without an entry throws.
 */
#include "game/shop/treat_showcase.hpp"

#include "game/scene_access.hpp"

namespace game {

void TreatShowcase::describe(eng::TypeBuilder<TreatShowcase>& t) {
    t.field<&TreatShowcase::store>("store");
    t.field<&TreatShowcase::picture>("picture");
    t.method<&TreatShowcase::ShowTreat>("ShowTreat");
}

void TreatShowcase::ShowTreat(int itemId) {
    picture->sprite = entryAt(store->VirtualItems, itemId - 1, "VirtualItems").Icon;
}

}  // namespace game
