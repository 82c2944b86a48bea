#include "game/register_game.hpp"

namespace game {
void registerGame() {}
}  // namespace game
