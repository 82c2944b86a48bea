#pragma once
// Where the picture of a frame can differ from the previous one's, from the
// two frames' draw commands, so that a window drawn by the processor redraws
// and shows only that: nothing at all when nothing changed.
//
// A pixel that no changed command reaches is drawn by the same commands, in
// the same order, as before, so it is the same: the damage is the reach of
// every command that differs from the one at its place in the other frame's
// order (and of those one frame has beyond the other's end).
#include <SDL.h>

#include <vector>

#include "engine/render/draw_commands.hpp"

namespace eng {

// The damage within the screen (0, 0, w, h), as at most maxRects rectangles
// (the screen itself when they would cover most of it); none when the two
// frames draw the same. A picture drawn scaled is redrawn whole wherever part
// of it is, since a scaled copy cut by a clip rectangle may be sampled a
// little differently from the whole.
std::vector<SDL_Rect> damageBetween(const DrawCommands& before, const DrawCommands& now,
                                    SDL_Rect screen, int maxRects = 8);

}  // namespace eng
