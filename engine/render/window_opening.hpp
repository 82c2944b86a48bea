#pragma once

#include <SDL.h>

#include <filesystem>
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

// How the game's window is drawn: through a GPU renderer with vsync, with
// SDL's software renderer straight onto the window's pixels, or with the
// renderer driver the user chose (SDL_RENDER_DRIVER), whatever it runs on.
enum class WindowDrawing { Gpu, Software, AsChosen };

// A chosen driver wins; otherwise the GPU when the machine has one. Without
// one, a GPU renderer would be OpenGL run by the processor, several times the
// cost of SDL's own blitters for the same picture.
WindowDrawing chooseWindowDrawing(bool driverChosen, bool gpuDevice);

// Whether the machine has a GPU to draw with. On Linux, whether the kernel
// offers a render node (renderD*) in driFolder; elsewhere the system's own
// drivers always draw the window, so yes.
bool hasGpuDevice(const std::filesystem::path& driFolder = "/dev/dri");

// The game's window, still hidden, drawn as chooseWindowDrawing says for this
// machine; a GPU renderer that turns out to be OpenGL run by the processor
// (a virtual display on a machine with a GPU) is replaced by the software
// one. Null members when no window or no renderer could be made
// (SDL_GetError says why).
WindowAndRenderer openGameWindow(const char* title, int w, int h);

// True for the GL_RENDERER name of an OpenGL implementation that runs on the
// processor (Mesa's llvmpipe and softpipe, or one calling itself software).
bool isSoftwareGlName(std::string_view glRenderer);

}  // namespace eng
