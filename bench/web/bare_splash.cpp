// The splash as a bare SDL program would show it in a browser: the same
// window, renderer and letterbox as the game, its three pictures rasterised by
// SDL_image at their drawn sizes and its two texts by SDL_ttf in the packaged
// font, then drawn every frame. Built with the game's compile and link flags
// against the same libraries (bench/web/CMakeLists.txt), it is what the
// game's first complete splash frame is set beside (bench/web/measure.py).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float logicalW = 1280, logicalH = 720;
constexpr float viewUnits = 10;  // the splash camera's height in scene units

struct Picture {
    const char* file;
    float x, y, w, h;  // centre and size in scene units
    SDL_Texture* texture = nullptr;
};

struct Text {
    const char* text;
    float x, y, height;  // centre and line height in scene units
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

// The splash scene's sprites and labels (content/scenes/splash.json), scales applied.
Picture pictures[] = {{"content/sprites/splash-background.svg", 0, 0, 17.8f, 10},
                      {"content/sprites/title-logo-shapes.svg", 0, 3.4f, 4.5f, 3},
                      {"content/sprites/button-play.svg", 0, -2.35f, 2, 2}};
Text texts[] = {{"Little Mason", 0, 2.5375f, 0.465f}, {"Tap to play", 0, -4.05f, 0.55f}};

SDL_Rect placed(const SDL_Rect& view, float x, float y, float w, float h) {
    float unit = view.h / viewUnits;
    float cx = view.x + view.w / 2.f + x * unit, cy = view.y + view.h / 2.f - y * unit;
    return {int(std::lround(cx - w * unit / 2)), int(std::lround(cy - h * unit / 2)),
            int(std::lround(w * unit)), int(std::lround(h * unit))};
}

bool makeTextures(SDL_Renderer* renderer, const SDL_Rect& view) {
    for (Picture& p : pictures) {
        SDL_Rect at = placed(view, p.x, p.y, p.w, p.h);
        SDL_RWops* file = SDL_RWFromFile(p.file, "rb");
        SDL_Surface* s = file ? IMG_LoadSizedSVG_RW(file, at.w, at.h) : nullptr;
        if (file) SDL_RWclose(file);
        if (!s) return false;
        p.texture = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (!p.texture) return false;
    }
    TTF_Font* font = TTF_OpenFont("content/fonts/bold.ttf", 64);
    if (!font) return false;
    float lineSkipPerPoint = TTF_FontLineSkip(font) / 64.f;
    for (Text& t : texts) {
        int lineHeight = int(std::lround(t.height * view.h / viewUnits));
        TTF_SetFontSize(font, std::max(1, int(std::lround(lineHeight / lineSkipPerPoint))));
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.text, SDL_Color{255, 255, 255, 255});
        if (!s) return false;
        t.texture = SDL_CreateTextureFromSurface(renderer, s);
        t.w = s->w, t.h = s->h;
        SDL_FreeSurface(s);
        if (!t.texture) return false;
    }
    TTF_CloseFont(font);
    return true;
}

void draw(SDL_Renderer* renderer, const SDL_Rect& view) {
    SDL_SetRenderDrawColor(renderer, 140, 204, 242, 255);
    SDL_RenderClear(renderer);
    for (const Picture& p : pictures) {
        SDL_Rect at = placed(view, p.x, p.y, p.w, p.h);
        SDL_RenderCopy(renderer, p.texture, nullptr, &at);
    }
    for (const Text& t : texts) {
        float unit = view.h / viewUnits;
        SDL_Rect at = placed(view, t.x, t.y, t.w / unit, t.h / unit);
        SDL_RenderCopy(renderer, t.texture, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int, char**) {
    // Pauses only where this program does, as the game does.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare-splash: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare splash", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, int(logicalW), int(logicalH),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                        SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    int outW = 0, outH = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) {
        std::fprintf(stderr, "bare-splash: %s\n", SDL_GetError());
        return 1;
    }
    // Letterboxed as the game's picture is.
    float scale = std::min(outW / logicalW, outH / logicalH);
    int w = int(std::lround(logicalW * scale)), h = int(std::lround(logicalH * scale));
    SDL_Rect view{(outW - w) / 2, (outH - h) / 2, w, h};
    if (!makeTextures(renderer, view)) {
        std::fprintf(stderr, "bare-splash: %s\n", SDL_GetError());
        return 1;
    }
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        draw(renderer, view);
        emscripten_sleep(16);  // a yield to the browser, as the game's frame pause is
    }
}
