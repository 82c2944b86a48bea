#pragma once
// The build indices the game's code relies on. The scene list must agree:
// the drag behaviour tells stage 1 and stage 2 apart by them, and the menu and
// the win panel load them. Stages 3 and 4 are reached through the indices that
// the stages' next controls pass, so they are the scenes'.
namespace game {

inline constexpr int mainMenuIndex = 1;
inline constexpr int stage1Index = 2;
inline constexpr int stage2Index = 3;

}  // namespace game
