// Stand-in until the stored preferences and the vehicle selection are merged.
#include "game/levels/progress.hpp"

namespace game {

namespace {
int level = 1;
int vehicle = 1;
}  // namespace

int unlockedLevel() { return level; }
void setUnlockedLevel(int l) { level = l; }
int chosenVehicle() { return vehicle; }
void setChosenVehicle(int number) { vehicle = number; }

}  // namespace game
