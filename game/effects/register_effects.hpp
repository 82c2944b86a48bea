#pragma once
namespace game {
// Adds the decorative effects and the background-music keeper to the engine's registry.
void registerEffectBehaviours();
}  // namespace game
