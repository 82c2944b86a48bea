#pragma once
// Registers every behaviour type of the game with the engine's registry.
namespace game {
void registerGame();
}
