#pragma once
// SceneDoor: a control's way into another scene by its name, for the ways in
// and out of the truck yard (the menu's truck, the yard's home and vehicle
// controls). A name the scene list lacks is refused with a log line.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SceneDoor : public eng::Behaviour {
  public:
    void Open(std::string sceneName);  // loads that scene on the next frame

    static void describe(eng::TypeBuilder<SceneDoor>& t);
};

}  // namespace game
