#pragma once
namespace game {
// Adds the advert triggers to the engine's registry.
void registerAdsBehaviours();
}  // namespace game
