#pragma once
// One objective of the running level done: the level manager on the object
// tagged "GameController" has one open objective less and checks for the end.
namespace eng {
class World;
}

namespace game {

class LevelManager;

// The tag of the object that carries the level manager, by which it is looked up.
inline constexpr const char* gameControllerTag = "GameController";

// The level manager of the loaded level scene; a fault when there is none.
LevelManager& levelManagerOf(eng::World& world);
// Lowers the level's open objectives by 1 and runs its end check.
void completeObjective(eng::World& world);

}  // namespace game
