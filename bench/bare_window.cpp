// The bare programs the game is measured beside (docs/benchmarks/): the least
// a program can do to show the game's full-screen picture, drawn the way the
// game draws it on this kind of machine.
//
//   bare_window png SVG OUT.png         rasterises the SVG once at 1280x720 into a PNG: the
//                                       picture the window draws (made once, untimed)
//   bare_window window PICTURE [SECONDS] a 1280x720 window drawn as the game's is on a
//                                       machine without a GPU: SDL's software renderer
//                                       straight onto the window's pixels, which the
//                                       display server shows through shared memory; the
//                                       PNG loaded once, then each frame the events, the
//                                       picture copied over the window and presented,
//                                       frames held 1/60 s apart. Prints "ready" after
//                                       the first present; ends after SECONDS (0: after
//                                       the first frame; none: when the window is closed)
//   bare_window svg SVG                 headless: the SVG rasterised once at 1280x720 and
//                                       drawn on an offscreen software renderer, presented
//                                       once (the cold start's reference)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_loop.hpp"

namespace {

constexpr int width = 1280, height = 720;

SDL_Surface* rasterised(const char* svg) {
    SDL_RWops* rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

int makePng(const char* svg, const char* out) {
    SDL_Surface* s = rasterised(svg);
    int failed = !s || IMG_SavePNG(s, out) != 0;
    SDL_FreeSurface(s);
    return failed;
}

int window(const char* picture, double seconds) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* s = r ? IMG_Load(picture) : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    SDL_FreeSurface(s);
    if (!t) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    app::FramePacer pacer;
    const Uint64 start = SDL_GetPerformanceCounter();
    for (bool first = true;; first = false) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) return 0;
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        if (first) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
        double elapsed =
            double(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        if (seconds >= 0 && elapsed >= seconds) break;
        pacer.waitForNextFrame(60);
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

int offscreenSvg(const char* svg) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* s = r ? rasterised(svg) : nullptr;
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    SDL_FreeSurface(s);
    if (!t) return 1;
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "png" && argc == 4) return makePng(argv[2], argv[3]);
    if (mode == "window" && (argc == 3 || argc == 4))
        return window(argv[2], argc == 4 ? std::atof(argv[3]) : -1);
    if (mode == "svg" && argc == 3) return offscreenSvg(argv[2]);
    std::fprintf(stderr,
                 "usage: bare_window png SVG OUT.png | window PICTURE.png [SECONDS] | svg SVG\n");
    return 2;
}
