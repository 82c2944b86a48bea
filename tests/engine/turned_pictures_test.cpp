// Pictures turned once and copied: drawn through a turned copy, a picture
// shows what SDL draws when it turns it there and then, and a copy is made
// once per angle of the grid, within its budget.
#include "engine/render/turned_pictures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace eng {
namespace {

constexpr int side = 200;

class TurnedPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(picture, nullptr);
    }

    // 60 x 40, nothing alike two ways round: an opaque red left half, a
    // half-clear green top right quarter, the rest clear.
    SdlPtr<SDL_Texture> makePicture(SDL_BlendMode mode) {
        SdlPtr<SDL_Surface> s(
            SDL_CreateRGBSurfaceWithFormat(0, 60, 40, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        SDL_Rect left{0, 0, 30, 40}, topRight{30, 0, 30, 20};
        SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s.get(), &topRight, SDL_MapRGBA(s->format, 0, 255, 0, 128));
        SdlPtr<SDL_Texture> t(SDL_CreateTextureFromSurface(renderer.get(), s.get()));
        SDL_SetTextureBlendMode(t.get(), mode);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        return t;
    }

    struct Draw {
        double angle;
        std::optional<SDL_FPoint> pivot;
        bool mirrored = false;
        SDL_Color tint{255, 255, 255, 255};
        SDL_FRect target{70.3f, 80.6f, 60, 40};
    };

    // The picture's pixels after clearing to a blue-grey and drawing it: as
    // SDL turns it, or through a turned copy.
    std::vector<Uint32> drawn(const Draw& d, bool throughCopy, SDL_Texture* texture) {
        SDL_SetRenderDrawColor(renderer.get(), 50, 100, 150, 255);
        SDL_RenderClear(renderer.get());
        SDL_SetTextureColorMod(texture, d.tint.r, d.tint.g, d.tint.b);
        SDL_SetTextureAlphaMod(texture, d.tint.a);
        const SDL_FPoint* pivot = d.pivot ? &*d.pivot : nullptr;
        SDL_RendererFlip flip = d.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
        if (!throughCopy) {
            // As DrawCommands draws an opaque picture turned: blended once.
            SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
            SDL_GetTextureBlendMode(texture, &mode);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(renderer.get(), texture, nullptr, &d.target, d.angle, pivot, flip);
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            auto placed = turned.get(texture, nullptr, d.target, d.angle, pivot, d.mirrored);
            EXPECT_TRUE(placed && placed->texture);
            if (!placed || !placed->texture) return {};
            SDL_SetTextureColorMod(placed->texture, d.tint.r, d.tint.g, d.tint.b);
            SDL_SetTextureAlphaMod(placed->texture, d.tint.a);
            SDL_RenderCopyF(renderer.get(), placed->texture, nullptr, &placed->target);
        }
        std::vector<Uint32> pixels(side * side);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             side * 4);
        return pixels;
    }

    // How many pixels of one picture have no pixel within `slack` pixels of
    // them in the other within an eighth of each channel's range.
    static int differing(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int slack) {
        if (a.size() != b.size() || a.empty()) return side * side;
        auto near = [](Uint32 p, Uint32 q) {
            for (int shift : {0, 8, 16})
                if (std::abs(int(p >> shift & 255) - int(q >> shift & 255)) > 32) return false;
            return true;
        };
        auto unmatched = [&](const std::vector<Uint32>& from, const std::vector<Uint32>& in) {
            int n = 0;
            for (int y = 1; y < side - 1; ++y)
                for (int x = 1; x < side - 1; ++x) {
                    bool found = false;
                    for (int dy = -slack; dy <= slack && !found; ++dy)
                        for (int dx = -slack; dx <= slack && !found; ++dx)
                            found = near(from[y * side + x], in[(y + dy) * side + x + dx]);
                    n += !found;
                }
            return n;
        };
        return unmatched(a, b) + unmatched(b, a);
    }

    SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SdlPtr<SDL_Texture> picture = makePicture(SDL_BLENDMODE_BLEND);
    TurnedPictures turned{renderer.get(), 1u << 20};
};

// The test picture's farthest point from its centre, and from its top left.
const double fromCentre = std::hypot(30, 20), fromCorner = std::hypot(30, 20) * 2;

// At an angle of the grid, the copy shows the very pixels that turning the
// picture shows; between two, the same within a pixel (the copy's angle is
// at most half a pixel off at the picture's farthest point).
TEST_F(TurnedPicturesTest, ACopyDrawsWhatTurningThePictureDraws) {
    const double step = TurnedPictures::stepFor(fromCentre);
    const double cornerStep = TurnedPictures::stepFor(fromCorner);
    struct Case {
        Draw draw;
        bool onTheGrid;
    };
    const Case cases[] = {
        {{7 * step}, true},                           // about its centre
        {{-6 * cornerStep, SDL_FPoint{0, 0}}, true},  // about its top left
        {{3}, false},
        {{-4.6, SDL_FPoint{0, 0}}, false},
        {{6.5, std::nullopt, true, {200, 255, 100, 128}}, false},  // mirrored, tinted, faded
        {{93, SDL_FPoint{45, 10}}, false},                         // a quarter turn and more
        {{-171.3}, false},                                         // upside down
        {{4.4, std::nullopt, false, {255, 255, 255, 255}, {70, 80, 59.6f, 40}}, false},  // scaled
    };
    for (const Case& c : cases) {
        const Draw& d = c.draw;
        SCOPED_TRACE(d.angle);
        std::vector<Uint32> direct = drawn(d, false, picture.get());
        std::vector<Uint32> copied = drawn(d, true, picture.get());
        EXPECT_EQ(differing(direct, copied, c.onTheGrid ? 0 : 1), 0);
        // The measure tells right from wrong: turned the other way is far off.
        Draw wrong = d;
        wrong.angle = -d.angle;
        EXPECT_GT(differing(direct, drawn(wrong, false, picture.get()), 1), 40);
    }
    // An opaque picture (copied without blending when upright) too: its
    // turned copy's corners are clear.
    SdlPtr<SDL_Texture> opaque = makePicture(SDL_BLENDMODE_NONE);
    Draw d{5 * step};
    EXPECT_EQ(differing(drawn(d, false, opaque.get()), drawn(d, true, opaque.get()), 0), 0);
}

TEST_F(TurnedPicturesTest, EachAngleOfTheGridIsTurnedOnce) {
    const SDL_FRect target{70, 80, 60, 40};
    const double step = TurnedPictures::stepFor(fromCentre);
    auto at = [&](double angle) {
        auto placed = turned.get(picture.get(), nullptr, target, angle, nullptr, false);
        return placed ? placed->texture : nullptr;
    };
    SDL_Texture* first = at(10 * step);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(at(10 * step + 0.3 * step), first) << "the same angle of the grid";
    EXPECT_EQ(at(10 * step - 0.3 * step + 360), first) << "a whole turn further";
    EXPECT_EQ(turned.size(), 1u);
    EXPECT_NE(at(11 * step), first);
    EXPECT_EQ(turned.size(), 2u);

    // Within half a step of upright: drawn upright as it is, nothing made.
    auto upright = turned.get(picture.get(), nullptr, target, 0.4 * step, nullptr, false);
    ASSERT_TRUE(upright);
    EXPECT_EQ(upright->texture, nullptr);
    EXPECT_EQ(turned.size(), 2u);

    // The same picture drawn at another size is another copy.
    SDL_FRect larger{70, 80, 90, 60};
    ASSERT_TRUE(turned.get(picture.get(), nullptr, larger, 10 * step, nullptr, false));
    EXPECT_EQ(turned.size(), 3u);
}

// The grid's step moves a picture's farthest point by a pixel, at most a degree.
TEST_F(TurnedPicturesTest, TheStepMovesTheFarthestPointAPixel) {
    for (double radius : {60.0, 127.0, 700.0})
        EXPECT_NEAR(radius * TurnedPictures::stepFor(radius) * M_PI / 180, 1.0, 1e-9) << radius;
    EXPECT_EQ(TurnedPictures::stepFor(20), 1.0);
}

// Past the budget nothing more is kept: the picture is drawn turned as before.
TEST_F(TurnedPicturesTest, NothingIsKeptPastTheBudget) {
    TurnedPictures small(renderer.get(), 20000);  // one copy of about 70 x 50
    const SDL_FRect target{70, 80, 60, 40};
    auto first = small.get(picture.get(), nullptr, target, 3, nullptr, false);
    ASSERT_TRUE(first && first->texture);
    EXPECT_FALSE(small.get(picture.get(), nullptr, target, 6, nullptr, false));
    EXPECT_EQ(small.size(), 1u);
    auto again = small.get(picture.get(), nullptr, target, 3, nullptr, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->texture, first->texture) << "what is kept is still drawn";
}

}  // namespace
}  // namespace eng
