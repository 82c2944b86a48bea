/*
 * Gathers the registration calls of seven areas behind registerGame(), so that one call makes all
 * their behaviour types known to the engine.
 */
#include "game/register_game.hpp"

#include "game/ads/register_ads.hpp"
#include "game/effects/register_effects.hpp"
#include "game/flow/register_flow.hpp"
#include "game/input/register_input.hpp"
#include "game/levels/register_levels.hpp"
#include "game/shop/register_shop.hpp"
#include "game/stages/register_stages.hpp"

namespace game {

void registerGame() {
    registerFlowBehaviours();
    registerInputBehaviours();
    registerStageBehaviours();
    registerShopBehaviours();
    registerEffectBehaviours();
    registerLevelBehaviours();
    registerAdsBehaviours();
}

}  // namespace game
