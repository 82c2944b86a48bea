/*
 * Builds the instance in a function-local static, which the language initialises once even if
 * threads race.
 */
#include "game/flow/game_manager.hpp"

namespace game {

GameManager& GameManager::Instance() {
    static GameManager instance;
    return instance;
}

}  // namespace game
