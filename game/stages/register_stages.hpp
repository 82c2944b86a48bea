#pragma once
namespace game {
// Adds the construction stages' behaviour types to the engine's registry.
void registerStageBehaviours();
}  // namespace game
