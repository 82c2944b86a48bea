#include "engine/render/window_opening.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace eng {

namespace {

// A hidden window, so that one replaced by a software-drawn one never flashes
// on screen; the renderer shows it once it is settled.
WindowAndRenderer openWindow(const char* title, int w, int h, WindowDrawing drawing) {
    if (drawing == WindowDrawing::Software) {
        // The window's own pixels, shown by the display server: SDL would
        // otherwise present them through a GL texture.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    WindowAndRenderer opened;
    opened.window.reset(
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!opened.window) return opened;
    // A chosen driver is taken by name whatever the flags ask.
    Uint32 flags =
        drawing == WindowDrawing::Software
            ? SDL_RENDERER_SOFTWARE
            : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE;
    opened.renderer.reset(SDL_CreateRenderer(opened.window.get(), -1, flags));
    return opened;
}

// True when the renderer draws through OpenGL running on the processor.
bool rendersThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    constexpr unsigned glRendererName = 0x1F01;  // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(glRendererName) : nullptr;
    return name && isSoftwareGlName(reinterpret_cast<const char*>(name));
}

}  // namespace

WindowDrawing chooseWindowDrawing(bool driverChosen, bool gpuDevice) {
    if (driverChosen) return WindowDrawing::AsChosen;
    return gpuDevice ? WindowDrawing::Gpu : WindowDrawing::Software;
}

bool hasGpuDevice(const std::filesystem::path& driFolder) {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(driFolder, ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    (void)driFolder;
    return true;
#endif
}

bool isSoftwareGlName(std::string_view glRenderer) {
    std::string lower(glRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "software", "swrast"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

WindowAndRenderer openGameWindow(const char* title, int w, int h) {
    WindowDrawing drawing =
        chooseWindowDrawing(SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr, hasGpuDevice());
    WindowAndRenderer opened = openWindow(title, w, h, drawing);
    if (drawing == WindowDrawing::Software) return opened;
    if (drawing == WindowDrawing::AsChosen && opened.renderer) return opened;
    if (opened.renderer && !rendersThroughSoftwareGl(opened.renderer.get())) return opened;
    // No GPU renderer after all, or one whose GL the processor runs.
    opened.close();
    return openWindow(title, w, h, WindowDrawing::Software);
}

}  // namespace eng
