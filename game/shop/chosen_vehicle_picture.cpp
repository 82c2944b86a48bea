#include "game/shop/chosen_vehicle_picture.hpp"

#include <algorithm>

#include "engine/render/sprite.hpp"
#include "game/scene_access.hpp"
#include "game/shop/bus_selection.hpp"

namespace game {

void ChosenVehiclePicture::describe(eng::TypeBuilder<ChosenVehiclePicture>& t) {
    t.field<&ChosenVehiclePicture::pictures>("pictures");
}

void ChosenVehiclePicture::onEnable() {
    const int vehicle = std::max(1, BusSelection::vehcileNumber);
    requirePart<eng::Sprite>(object(), "Sprite").sprite =
        entryAt(pictures, static_cast<std::size_t>(vehicle - 1), "pictures");
}

}  // namespace game
