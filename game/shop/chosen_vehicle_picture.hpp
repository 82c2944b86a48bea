#pragma once
// ChosenVehiclePicture: a picture of the vehicle the child chose in the yard
// (BusSelection.vehcileNumber), for the screens between the choice and the
// drive: the loading screen and the job cards. Each time its object becomes
// active its Sprite shows the entry of `pictures` for that vehicle (vehicle n
// is entry n - 1).
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class ChosenVehiclePicture : public eng::Behaviour {
  public:
    std::vector<std::string> pictures;  // a picture per vehicle, in the yard's order

    void onEnable() override;

    static void describe(eng::TypeBuilder<ChosenVehiclePicture>& t);
};

}  // namespace game
