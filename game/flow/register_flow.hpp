#pragma once
namespace game {
// Adds the game-flow behaviour types to the engine's registry.
void registerFlowBehaviours();
}  // namespace game
