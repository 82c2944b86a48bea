#include "engine/render/draw_commands.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

bool operator==(const DrawCommand& a, const DrawCommand& b) {
    auto sameRect = [](const SDL_FRect& p, const SDL_FRect& q) {
        return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
    };
    auto sameColor = [](SDL_Color p, SDL_Color q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    return a.kind == b.kind && a.blended == b.blended && a.mirrored == b.mirrored &&
           a.hasSource == b.hasSource && a.hasPivot == b.hasPivot && sameColor(a.color, b.color) &&
           a.texture == b.texture && sameRect(a.target, b.target) && a.angle == b.angle &&
           (!a.hasSource || SDL_RectEquals(&a.source, &b.source)) &&
           (!a.hasPivot || (a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y));
}

void DrawCommands::fill(const SDL_FRect& rect, SDL_Color color, bool blended) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Fill;
    c.target = rect;
    c.color = color;
    c.blended = blended;
    commands_.push_back(c);
}

void DrawCommands::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target,
                        double angle, const SDL_FPoint* pivot, bool mirrored, SDL_Color tint) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Copy;
    c.texture = texture;
    c.hasSource = source != nullptr;
    if (source) c.source = *source;
    c.target = target;
    c.angle = angle;
    c.hasPivot = pivot != nullptr;
    if (pivot) c.pivot = *pivot;
    c.mirrored = mirrored;
    c.color = tint;
    commands_.push_back(c);
}

void DrawCommands::run(SDL_Renderer* renderer, const SDL_Rect* within) const {
    for (const DrawCommand& c : commands_) {
        if (within) {
            SDL_Rect reach = reachOf(c);
            if (!SDL_HasIntersection(&reach, within)) continue;
        }
        if (c.kind == DrawCommand::Kind::Fill) {
            SDL_SetRenderDrawBlendMode(renderer,
                                       c.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.target);
            continue;
        }
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        // An opaque picture is copied straight unless it is faded, or turned
        // (the corners around a turned picture are clear); SDL takes the mode
        // with the copy, so it can be set back at once.
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(c.texture, &mode);
        bool blendOnce =
            mode == SDL_BLENDMODE_NONE && (c.color.a < 255 || std::fmod(c.angle, 360.0) != 0);
        if (blendOnce) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer, c.texture, c.hasSource ? &c.source : nullptr, &c.target,
                          c.angle, c.hasPivot ? &c.pivot : nullptr,
                          c.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        if (blendOnce) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    }
}

SDL_Rect reachOf(const DrawCommand& c) {
    const SDL_FRect& t = c.target;
    float x0 = t.x, y0 = t.y, x1 = t.x + t.w, y1 = t.y + t.h;
    if (std::fmod(c.angle, 360.0) != 0) {
        SDL_FPoint p = c.hasPivot ? c.pivot : SDL_FPoint{t.w / 2, t.h / 2};
        float cx = t.x + p.x, cy = t.y + p.y;
        double turn = c.angle * M_PI / 180;
        float cosA = static_cast<float>(std::cos(turn)), sinA = static_cast<float>(std::sin(turn));
        x0 = y0 = HUGE_VALF;
        x1 = y1 = -HUGE_VALF;
        for (SDL_FPoint corner :
             {SDL_FPoint{t.x, t.y}, {t.x + t.w, t.y}, {t.x, t.y + t.h}, {t.x + t.w, t.y + t.h}}) {
            float dx = corner.x - cx, dy = corner.y - cy;
            float x = cx + dx * cosA - dy * sinA, y = cy + dx * sinA + dy * cosA;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    int left = static_cast<int>(std::floor(x0)) - 1, top = static_cast<int>(std::floor(y0)) - 1;
    int right = static_cast<int>(std::ceil(x1)) + 1, bottom = static_cast<int>(std::ceil(y1)) + 1;
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace eng
