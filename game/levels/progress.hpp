#pragma once
// Stored progress and the vehicle chosen in the yard, as the level framework reads them.
namespace game {

int unlockedLevel();               // the highest unlocked level, from 1
void setUnlockedLevel(int level);  // stored at once
int chosenVehicle();               // the vehicle number chosen in the yard, from 1
void setChosenVehicle(int number);

}  // namespace game
