#pragma once
namespace game {
// Adds the drag interaction's behaviour types to the engine's registry.
void registerInputBehaviours();
}  // namespace game
