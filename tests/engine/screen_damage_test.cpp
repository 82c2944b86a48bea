// Where a frame's picture can differ from the previous one's, from their draw
// commands: nothing when they are the same, the old and new places of what
// moved, pictures drawn scaled taken whole.
#include "engine/render/screen_damage.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sdl_ptr.hpp"

namespace eng {
namespace {

constexpr SDL_Rect screen{0, 0, 640, 480};

class ScreenDamage : public ::testing::Test {
  protected:
    SdlPtr<SDL_Texture> texture(int w, int h) {
        return SdlPtr<SDL_Texture>(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                     SDL_TEXTUREACCESS_STATIC, w, h));
    }
    // The background, a 20 x 20 picture at (x, y), and a panel over both.
    DrawCommands frame(float x, float y, SDL_Color tint = {255, 255, 255, 255}) {
        DrawCommands d;
        d.fill({0, 0, 640, 480}, {10, 20, 30, 255}, false);
        d.copy(picture.get(), nullptr, {x, y, 20, 20}, 0, nullptr, false, tint);
        d.fill({500, 400, 100, 50}, {200, 0, 0, 128}, true);
        return d;
    }
    static bool covers(const std::vector<SDL_Rect>& rects, SDL_Rect want) {
        for (const SDL_Rect& r : rects) {
            SDL_Rect u;
            SDL_UnionRect(&r, &want, &u);
            if (SDL_RectEquals(&u, &r)) return true;
        }
        return false;
    }
    SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SdlPtr<SDL_Texture> picture = texture(20, 20);
};

TEST_F(ScreenDamage, NoneWhenTheFramesDrawTheSame) {
    EXPECT_TRUE(damageBetween(frame(100, 100), frame(100, 100), screen).empty());
}

// What moved is redrawn where it was and where it is; nothing else.
TEST_F(ScreenDamage, AMovedPictureDamagesItsOldAndNewPlaces) {
    std::vector<SDL_Rect> damage = damageBetween(frame(100, 100), frame(300, 200), screen);
    EXPECT_TRUE(covers(damage, {100, 100, 20, 20}));
    EXPECT_TRUE(covers(damage, {300, 200, 20, 20}));
    std::int64_t area = 0;
    for (const SDL_Rect& r : damage) area += std::int64_t(r.w) * r.h;
    EXPECT_LE(area, 2 * 22 * 22) << "a pixel of margin around each, no more";
    EXPECT_FALSE(covers(damage, {500, 400, 1, 1})) << "the panel did not change";
}

// A new tint, a new texture or a command more or fewer all count as changes.
TEST_F(ScreenDamage, ColourTextureAndCountChangesDamageWhereTheyDraw) {
    EXPECT_TRUE(
        covers(damageBetween(frame(100, 100), frame(100, 100, {255, 255, 255, 100}), screen),
               {100, 100, 20, 20}));
    SdlPtr<SDL_Texture> other = texture(20, 20);
    DrawCommands swapped;
    swapped.fill({0, 0, 640, 480}, {10, 20, 30, 255}, false);
    swapped.copy(other.get(), nullptr, {100, 100, 20, 20}, 0, nullptr, false, {255, 255, 255, 255});
    swapped.fill({500, 400, 100, 50}, {200, 0, 0, 128}, true);
    EXPECT_TRUE(covers(damageBetween(frame(100, 100), swapped, screen), {100, 100, 20, 20}));
    DrawCommands more = frame(100, 100);
    more.fill({10, 10, 30, 30}, {0, 0, 0, 255}, false);
    std::vector<SDL_Rect> damage = damageBetween(frame(100, 100), more, screen);
    EXPECT_TRUE(covers(damage, {10, 10, 30, 30}));
    EXPECT_FALSE(covers(damage, {100, 100, 20, 20}));
}

// A picture drawn scaled under a change is redrawn whole: a clip rectangle
// cutting a scaled copy could sample it differently from the whole.
TEST_F(ScreenDamage, AScaledPictureUnderAChangeIsTakenWhole) {
    SdlPtr<SDL_Texture> small = texture(10, 10);
    auto with = [&](float x) {
        DrawCommands d;
        d.copy(small.get(), nullptr, {200, 200, 100, 100}, 0, nullptr, false, {255, 255, 255, 255});
        d.copy(picture.get(), nullptr, {x, 210, 20, 20}, 0, nullptr, false, {255, 255, 255, 255});
        return d;
    };
    EXPECT_TRUE(covers(damageBetween(with(210), with(212), screen), {200, 200, 100, 100}));
}

// Damage past most of the screen is the whole screen; off-screen damage is none.
TEST_F(ScreenDamage, IsClippedToTheScreenAndWholeWhenMostOfItChanged) {
    DrawCommands before, after;
    before.fill({0, 0, 600, 400}, {0, 0, 0, 255}, false);
    after.fill({0, 0, 600, 400}, {1, 0, 0, 255}, false);
    std::vector<SDL_Rect> damage = damageBetween(before, after, screen);
    ASSERT_EQ(damage.size(), 1u);
    EXPECT_TRUE(SDL_RectEquals(&damage[0], &screen));
    DrawCommands away;
    away.fill({-500, -500, 50, 50}, {0, 0, 0, 255}, false);
    EXPECT_TRUE(damageBetween(DrawCommands{}, away, screen).empty());
}

// Many scattered changes are merged into a bounded number of rectangles that
// still cover them all.
TEST_F(ScreenDamage, ManyChangesAreMergedIntoFewRectanglesCoveringThemAll) {
    DrawCommands before, after;
    for (int i = 0; i < 30; ++i) {
        float x = float(i * 37 % 600), y = float(i * 53 % 440);
        before.fill({x, y, 8, 8}, {0, 0, 0, 255}, false);
        after.fill({x, y, 8, 8}, {0, 0, 255, 255}, false);
    }
    std::vector<SDL_Rect> damage = damageBetween(before, after, screen, 4);
    EXPECT_LE(damage.size(), 4u);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(covers(damage, {i * 37 % 600, i * 53 % 440, 8, 8})) << i;
}

}  // namespace
}  // namespace eng
