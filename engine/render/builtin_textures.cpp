/*
 * Paints four small textures in memory at construction, so none needs an image file. Three are
 * white with their shape held in alpha alone, taken from a coverage function; the fourth is an
 * opaque checker scaled without smoothing. Each is drawn on a surface and then uploaded, and a
 * failure at either step leaves that texture null.
 */
#include "engine/render/builtin_textures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

// A size x size white picture whose alpha is coverage(x, y) for pixel centres in [0, 1]^2.
SdlPtr<SDL_Texture> makeAlphaPicture(SDL_Renderer* r, int size,
                                     const std::function<float(float, float)>& coverage) {
    SdlPtr<SDL_Surface> s(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    for (int y = 0; y < size; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond size * 4 bytes.
        auto* row = reinterpret_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < size; ++x) {
            // The clamp is what shapes the disk: its (1 - d) * 64 is solid up to d = 63/64 and
            // falls to 0 at d = 1, a soft rim one pixel wide on a radius of 64.
            float a = std::clamp(coverage((x + 0.5f) / size, (y + 0.5f) / size), 0.f, 1.f);
            Uint8* px = row + x * 4;
            // RGBA32 means this byte order on any machine, so alpha is the fourth byte.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<Uint8>(std::lround(a * 255));
        }
    }
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(r, s.get()));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    }
    return t;
}

// 0 at the centre, 1 at the middle of each side, about 1.41 in the corners.
float distanceFromCentre(float u, float v) { return std::hypot(u - 0.5f, v - 0.5f) * 2; }

SdlPtr<SDL_Texture> makeChecker(SDL_Renderer* r) {
    constexpr int cells = 4, cell = 8, size = cells * cell;
    SdlPtr<SDL_Surface> s(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return nullptr;
    Uint32 magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255),
           white = SDL_MapRGBA(s->format, 255, 255, 255, 255);
    for (int cy = 0; cy < cells; ++cy)
        for (int cx = 0; cx < cells; ++cx) {
            SDL_Rect rect{cx * cell, cy * cell, cell, cell};
            SDL_FillRect(s.get(), &rect, (cx + cy) % 2 ? white : magenta);
        }
    SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(r, s.get()));
    if (t) {
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeNearest);
    }
    return t;
}

}  // namespace

BuiltinTextures::BuiltinTextures(SDL_Renderer* renderer)
    : white_(makeAlphaPicture(renderer, 4, [](float, float) { return 1.f; })),
      softDot_(makeAlphaPicture(renderer, 64,
                                [](float u, float v) {
                                    float d = distanceFromCentre(u, v);
                                    // Halfway out, d = 0.5 gives 0.75 * 0.75 = 0.5625. Beyond d =
                                    // 1 the square would rise again towards the corners, hence the
                                    // cut to 0.
                                    return d >= 1 ? 0.f : (1 - d * d) * (1 - d * d);
                                })),
      disk_(makeAlphaPicture(renderer, 128,
                             [](float u, float v) { return (1 - distanceFromCentre(u, v)) * 64; })),
      placeholder_(makeChecker(renderer)) {}

}  // namespace eng
