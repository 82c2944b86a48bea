#pragma once
namespace game {
// Adds the vehicle screen's and the store's behaviour types to the engine's registry.
void registerShopBehaviours();
}  // namespace game
