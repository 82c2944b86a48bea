#include "engine/render/turned_pictures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace eng {

namespace {

constexpr double degreesPerRadian = 180 / M_PI;

// Clear pixels around the turned picture in its copy: the smoothing reaches a
// pixel past its edge, and SDL places a turned picture on whole pixels.
constexpr int copyMargin = 2;

std::string keyOf(const SDL_Texture* texture, const SDL_Rect* source, int w, int h,
                  SDL_FPoint centre, long steps, bool mirrored) {
    char key[200];
    std::snprintf(key, sizeof key, "%p|%d,%d,%d,%d|%dx%d|%a,%a|%ld%s",
                  static_cast<const void*>(texture), source ? source->x : -1,
                  source ? source->y : -1, source ? source->w : -1, source ? source->h : -1, w, h,
                  double(centre.x), double(centre.y), steps, mirrored ? "m" : "");
    return key;
}

// A turned copy: the picture drawn at `at` turned about centre (from at's top
// left), as SDL turns it on the screen, into a clear texture of its own.
struct CopyLayout {
    SDL_FRect at;
    int w, h;
};

// Room for the picture at w x h turned by degrees about centre, with a
// margin, and where it is drawn before turning.
CopyLayout layoutFor(int w, int h, SDL_FPoint centre, double degrees) {
    const double turn = degrees / degreesPerRadian, cosA = std::cos(turn), sinA = std::sin(turn);
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (int corner = 0; corner < 4; ++corner) {
        const double dx = (corner & 1 ? w : 0) - centre.x, dy = (corner & 2 ? h : 0) - centre.y;
        const double x = dx * cosA - dy * sinA, y = dx * sinA + dy * cosA;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    const int x1 = static_cast<int>(std::ceil(right)), y1 = static_cast<int>(std::ceil(bottom));
    // The turned corners' least point lands copyMargin in from the copy's edge.
    const float atX = static_cast<float>(copyMargin - x0) - centre.x;
    const float atY = static_cast<float>(copyMargin - y0) - centre.y;
    return {{std::round(atX), std::round(atY), float(w), float(h)},
            x1 - x0 + 2 * copyMargin + 1,
            y1 - y0 + 2 * copyMargin + 1};
}

// Makes the copy; null when SDL cannot.
SdlPtr<SDL_Texture> turnedCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                               const CopyLayout& layout, SDL_FPoint centre, double degrees,
                               bool mirrored) {
    SdlPtr<SDL_Texture> copy(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, layout.w, layout.h));
    if (!copy) return nullptr;
    // The renderer may be drawing into a texture already (a screenshot).
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, copy.get()) != 0) return nullptr;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    // Copied, not blended, and untinted: the copy holds the turned picture's
    // own colours and coverage, the very pixels SDL would blend onto the
    // screen when drawing it turned; the tint is applied when the copy is drawn.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    int drawn = SDL_RenderCopyExF(renderer, texture, source, &layout.at, degrees, &centre,
                                  mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer, previous);
    if (drawn != 0) return nullptr;
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    return copy;
}

}  // namespace

TurnedPictures::TurnedPictures(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes), copies_(budgetBytes) {}

// Neighbouring angles of the grid move the picture's farthest point by one
// pixel, so a drawn angle is never more than half a pixel off the asked one
// at any point of the picture, under the pixel of blur the smoothing gives
// every edge. A sway of a few degrees at tens of degrees a second still moves
// every frame: a picture 180 pixels square (its corners 127 pixels out) turns
// in steps of 0.45 degrees, 23 copies for a sway of +-5, while 45 degrees a
// second is 0.75 degrees, 1.7 pixels at the corners, a frame. At most a degree
// a step, so that a small picture (a label) does not sway in visible jerks.
double TurnedPictures::stepFor(double radius) {
    return std::min(1.0, degreesPerRadian / std::max(radius, 1.0));
}

std::optional<TurnedPictures::Placed> TurnedPictures::get(SDL_Texture* texture,
                                                          const SDL_Rect* source,
                                                          const SDL_FRect& target, double angle,
                                                          const SDL_FPoint* pivot, bool mirrored) {
    // In whole pixels as SDL's software renderer takes them: cut toward zero.
    const int x = static_cast<int>(target.x), y = static_cast<int>(target.y);
    const int w = std::max(1, static_cast<int>(target.w));
    const int h = std::max(1, static_cast<int>(target.h));
    const SDL_FPoint centre = pivot ? *pivot : SDL_FPoint{target.w / 2, target.h / 2};
    const double fromCentre = std::hypot(target.w / 2 - centre.x, target.h / 2 - centre.y);
    const double step = stepFor(fromCentre + std::hypot(w, h) / 2);
    const long steps = std::lround(std::remainder(angle, 360.0) / step);
    if (steps == 0) return Placed{};  // upright within half a pixel
    const double degrees = steps * step;

    // Turned about the same point of it, the picture's turned pixels are the
    // same in the copy as on the screen, and land as far from where it is
    // drawn before turning: the copy goes where that makes them meet.
    const CopyLayout layout = layoutFor(w, h, centre, degrees);
    const std::string key = keyOf(texture, source, w, h, centre, steps, mirrored);
    SDL_Texture* copy = copies_.find(key);
    if (!copy) {
        const std::size_t bytes = std::size_t(layout.w) * layout.h * 4;
        if (copies_.bytes() + bytes > budget_) return std::nullopt;
        SdlPtr<SDL_Texture> made =
            turnedCopy(renderer_, texture, source, layout, centre, degrees, mirrored);
        if (!made) return std::nullopt;
        copy = copies_.insert(key, std::move(made), bytes);
    }
    return Placed{
        copy, {float(x) - layout.at.x, float(y) - layout.at.y, float(layout.w), float(layout.h)}};
}

}  // namespace eng
