#include "game/shop/chosen_vehicle_picture.hpp"

#include "engine/render/sprite.hpp"
#include "game/scene_access.hpp"
#include "game/shop/bus_selection.hpp"

namespace game {

void ChosenVehiclePicture::describe(eng::TypeBuilder<ChosenVehiclePicture>& t) {
    t.field<&ChosenVehiclePicture::pictures>("pictures");
}

void ChosenVehiclePicture::onEnable() {
    requirePart<eng::Sprite>(object(), "Sprite").sprite =
        entryAt(pictures, BusSelection::vehcileNumber - 1, "pictures");
}

}  // namespace game
