#pragma once
// Which kind of SDL renderer draws: the processor (SDL's software renderer,
// offscreen surfaces and windows without a GPU) or a GPU.
#include <SDL.h>

namespace eng {

// SDL's software renderer: every pixel drawn costs the processor, a turned
// picture is turned afresh at each draw, and a window's pixels stay as drawn
// until they are drawn again.
bool drawsOnTheProcessor(SDL_Renderer* renderer);

}  // namespace eng
