#pragma once

#include <SDL.h>

#include <string_view>

#include "engine/render/sdl_ptr.hpp"

namespace eng {

// A window and the renderer that draws on it.
struct WindowAndRenderer {
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> renderer;  // declared last, so destroyed before its window

    void close() {
        renderer.reset();
        window.reset();
    }
};

// The game's window, still hidden, with the cheapest renderer that draws it
// well: a GPU one with vsync when there is a GPU, otherwise SDL's software
// renderer straight onto the window's pixels. Null members when no window
// or no renderer could be made (SDL_GetError says why).
WindowAndRenderer openGameWindow(const char* title, int w, int h);

// True for the GL_RENDERER name of an OpenGL implementation that runs on the
// processor (Mesa's llvmpipe and softpipe, or one calling itself software).
bool isSoftwareGlName(std::string_view glRenderer);

}  // namespace eng
