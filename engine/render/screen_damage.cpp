#include "engine/render/screen_damage.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng {

namespace {

// Share of the screen past which the damage is the whole screen.
constexpr double wholeScreenShare = 0.6;

std::int64_t area(const SDL_Rect& r) { return std::int64_t(r.w) * r.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool touches(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Overlapping and touching rectangles become one; then, while there are too
// many, the two whose union adds the least area.
void merge(std::vector<SDL_Rect>& rects, int maxRects) {
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size() && !merged; ++j)
                if (touches(rects[i], rects[j])) {
                    rects[i] = unionOf(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                }
    }
    while (static_cast<int>(rects.size()) > std::max(1, maxRects)) {
        std::size_t bi = 0, bj = 1;
        std::int64_t best = std::numeric_limits<std::int64_t>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                std::int64_t added =
                    area(unionOf(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (added < best) best = added, bi = i, bj = j;
            }
        rects[bi] = unionOf(rects[bi], rects[bj]);
        rects.erase(rects.begin() + static_cast<long>(bj));
    }
}

// Whether a clip rectangle cutting the command leaves the pixels it draws
// where they are as drawn whole: fills, and pictures copied at their own size.
bool cutsCleanly(const DrawCommand& c) {
    if (c.kind == DrawCommand::Kind::Fill) return true;
    int w = 0, h = 0;
    if (c.hasSource)
        w = c.source.w, h = c.source.h;
    else
        SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return std::abs(c.target.w - w) < 0.5f && std::abs(c.target.h - h) < 0.5f;
}

void addClipped(std::vector<SDL_Rect>& rects, const SDL_Rect& r, const SDL_Rect& screen) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &screen, &clipped)) rects.push_back(clipped);
}

}  // namespace

std::vector<SDL_Rect> damageBetween(const DrawCommands& before, const DrawCommands& now,
                                    SDL_Rect screen, int maxRects) {
    const auto& a = before.list();
    const auto& b = now.list();
    std::vector<SDL_Rect> rects;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        bool inA = i < a.size(), inB = i < b.size();
        if (inA && inB && a[i] == b[i]) continue;
        if (inA) addClipped(rects, reachOf(a[i]), screen);
        if (inB) addClipped(rects, reachOf(b[i]), screen);
    }
    merge(rects, maxRects);
    // Scaled pictures partly inside the damage are redrawn whole, which can
    // reach further scaled pictures: a few rounds, then the whole screen.
    for (int round = 0; round < 4 && !rects.empty(); ++round) {
        bool grown = false;
        for (const DrawCommand& c : b) {
            SDL_Rect reach = reachOf(c), clippedReach;
            if (!SDL_IntersectRect(&reach, &screen, &clippedReach)) continue;
            for (SDL_Rect& r : rects) {
                SDL_Rect u = unionOf(r, clippedReach);
                if (!SDL_HasIntersection(&r, &clippedReach) || SDL_RectEquals(&u, &r) ||
                    cutsCleanly(c))
                    continue;
                r = u;
                grown = true;
            }
        }
        if (!grown) break;
        merge(rects, maxRects);
        if (round == 3) rects = {screen};
    }
    std::int64_t covered = 0;
    for (const SDL_Rect& r : rects) covered += area(r);
    if (covered > wholeScreenShare * area(screen)) return {screen};
    return rects;
}

}  // namespace eng
