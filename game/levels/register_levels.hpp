#pragma once
namespace game {

// Adds the level framework's behaviours to the engine's registry, with the
// names they look up and the checks of their field values.
void registerLevelBehaviours();

}  // namespace game
