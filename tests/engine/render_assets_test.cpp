// Sprite assets: SVGs rasterised at the size they are drawn, PNGs, the content
// root, and the placeholder for what cannot be drawn.
#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/core/assets.hpp"
#include "engine/render/picture_tiles.hpp"
#include "engine/render/sprite_cache.hpp"
#include "render_test_support.hpp"

namespace eng::test {
namespace {

// Pixels along a row between two runs of solid colour: an edge drawn from a
// raster of the drawn size is at most a pixel wide.
int blendedPixelsAcross(const Picture& p, int y, int x0, int x1) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += !(p.at(x, y) == red) && !(p.at(x, y) == blue);
    return n;
}

class RenderAssetsSvgSize : public RenderTest, public ::testing::WithParamInterface<float> {};

TEST_P(RenderAssetsSvgSize, EdgesStaySharpAtTheDrawnSize) {
    float units = GetParam();
    auto& s = box("Halves", {1, 1, 1, 1}, {units, units});
    s.sprite = "red_blue_halves.svg";
    Picture p = shot();
    int half = static_cast<int>(units * pixelsPerUnit / 2);
    EXPECT_LE(blendedPixelsAcross(p, centre, centre - half, centre + half), 1);
    EXPECT_EQ(p.at(centre - half + 2, centre), red);
    EXPECT_EQ(p.at(centre + half - 2, centre), blue);
}

// 64 and 512 pixels wide.
INSTANTIATE_TEST_SUITE_P(Sizes, RenderAssetsSvgSize, ::testing::Values(1.f, 8.f));

// Drawn six times as tall as it is wide, the picture is rasterised stretched
// to that size: its edge is as sharp as at its own proportions, not blurred
// as it would be stretched up from a smaller picture.
class RenderAssets : public RenderTest {};

TEST_F(RenderAssets, SquashedSvgKeepsItsEdgeSharp) {
    auto& s = box("TopHalf", {1, 1, 1, 1}, {1, 6});
    s.sprite = "red_top_half.svg";
    Picture p = shot();
    int blended = 0;
    for (int y = centre - 180; y < centre + 180; ++y)
        blended += !(p.at(centre, y) == red) && !(p.at(centre, y) == black);
    EXPECT_LE(blended, 1);
    EXPECT_EQ(p.at(centre, centre - 180), red);
    EXPECT_EQ(p.at(centre, centre + 180), black);
}

// Stretched four times across, each half still fills its half, with an edge
// a pixel wide at most.
TEST_F(RenderAssets, StretchedSvgFillsItsDrawnSize) {
    auto& s = box("Halves", {1, 1, 1, 1}, {8, 2});
    s.sprite = "red_blue_halves.svg";
    Picture p = shot();
    EXPECT_LE(blendedPixelsAcross(p, centre, centre - 256, centre + 256), 1);
    EXPECT_EQ(p.at(centre - 254, centre), red);
    EXPECT_EQ(p.at(centre - 2, centre + 62), red);
    EXPECT_EQ(p.at(centre + 2, centre - 62), blue);
    EXPECT_EQ(p.at(centre, centre - 66), black) << "nothing drawn above its drawn size";
}

class RenderAssetsSpriteCache : public ::testing::Test {
  protected:
    test_support::ContentFolder content;
    void SetUp() override {
        ASSERT_TRUE(surface && renderer);
        content.use(fixtures());
    }
    static Vec2 sizeOf(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {w, h};
    }
    SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
    SdlPtr<SDL_Renderer> renderer{SDL_CreateSoftwareRenderer(surface.get())};
    SdlPtr<SDL_Texture> placeholder{SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, 2, 2)};
    SpriteCache cache{renderer.get(), placeholder.get()};
};

TEST_F(RenderAssetsSpriteCache, RasterisesAnSvgAtEachDrawnSize) {
    auto small = cache.get("red_blue_halves.svg", 64, 64);
    auto large = cache.get("red_blue_halves.svg", 512, 512);
    ASSERT_FALSE(small.placeholder);
    ASSERT_FALSE(large.placeholder);
    EXPECT_EQ(sizeOf(small.texture), Vec2(64, 64));
    EXPECT_EQ(sizeOf(large.texture), Vec2(512, 512));
    EXPECT_NE(small.texture, large.texture);
    EXPECT_EQ(cache.get("red_blue_halves.svg", 64, 64).texture, small.texture)
        << "kept while in budget";
}

// Rasterised at the drawn size, whatever its own proportions: the cache holds
// each picture at exactly the size it is drawn, so it is copied, never resampled.
TEST_F(RenderAssetsSpriteCache, OtherProportionsAreKeptAtTheDrawnSize) {
    EXPECT_EQ(sizeOf(cache.get("red_blue_halves.svg", 128, 64).texture), Vec2(128, 64));
    EXPECT_EQ(sizeOf(cache.get("red_blue_halves.svg", 30, 90).texture), Vec2(30, 90));
}

// A huge drawn size is capped, and the capped picture is made in tiles, each
// within the texture limit.
TEST_F(RenderAssetsSpriteCache, HugeSizesAreCappedAndTiled) {
    constexpr int side = SpriteCache::maxSide;
    TileGrid grid = cache.tiles("red_blue_halves.svg", 100000, 100000);
    const int perSide = (side + cache.tileLimit() - 1) / cache.tileLimit();
    EXPECT_EQ(grid.columns, perSide);
    EXPECT_EQ(grid.rows, perSide);
    PicturePart last = tileOf(grid, side, side, perSide - 1, perSide - 1);
    EXPECT_EQ(last.x + last.w, side);
    Vec2 size = sizeOf(cache
                           .get("red_blue_halves.svg", 100000, 100000, SpriteCache::Wait::Yes,
                                {perSide - 1, perSide - 1})
                           .texture);
    EXPECT_EQ(size, Vec2(last.w, last.h));
    EXPECT_EQ(cache.tiles("green.png", 100000, 100000).single(), true) << "bitmaps are drawn whole";
}

// The tiles of a grid cover the picture exactly: no gap, no overlap, none
// past the limit, nearly equal in size.
TEST(PictureTiles, CoverThePictureExactly) {
    struct Case {
        int width, height, limit, columns, rows;
    };
    for (const Case& c :
         {Case{100, 50, 2048, 1, 1}, Case{2048, 10, 2048, 1, 1}, Case{2049, 10, 2048, 2, 1},
          Case{4320, 216, 2048, 3, 1}, Case{3000, 5000, 1024, 3, 5}, Case{7, 7, 1, 7, 7}}) {
        TileGrid grid = tileGrid(c.width, c.height, c.limit);
        ASSERT_EQ(grid.columns, c.columns) << c.width << "x" << c.height;
        ASSERT_EQ(grid.rows, c.rows) << c.width << "x" << c.height;
        std::vector<int> covered(std::size_t(c.width) * c.height, 0);
        for (int row = 0; row < grid.rows; ++row)
            for (int column = 0; column < grid.columns; ++column) {
                PicturePart p = tileOf(grid, c.width, c.height, column, row);
                EXPECT_LE(p.w, c.limit);
                EXPECT_LE(p.h, c.limit);
                EXPECT_GE(p.w, c.width / grid.columns);
                for (int y = p.y; y < p.y + p.h; ++y)
                    for (int x = p.x; x < p.x + p.w; ++x) ++covered[std::size_t(y) * c.width + x];
            }
        EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), c.width * c.height)
            << c.width << "x" << c.height << " over tiles of " << c.limit;
    }
}

// A picture longer than the texture limit, drawn in tiles, looks as the same
// picture rasterised whole at that size: no seam where two tiles meet, and
// it is only made where it is on screen.
TEST_F(RenderAssets, ALongPictureInTilesLooksAsOnePicture) {
    // 50 x 2 units: 3200 x 128 pixels, tiles of 1600; the seam at the picture's
    // middle, the screen's centre.
    auto& s = box("Long", {1, 1, 1, 1}, {50, 2});
    s.sprite = "long_stripes.svg";
    Picture p = shot();
    SDL_RWops* file = SDL_RWFromFile((fixtures() / "long_stripes.svg").c_str(), "rb");
    ASSERT_TRUE(file);
    SdlPtr<SDL_Surface> whole(IMG_LoadSizedSVG_RW(file, 3200, 128));
    SDL_RWclose(file);
    ASSERT_TRUE(whole);
    ASSERT_EQ(whole->w, 3200);
    SdlPtr<SDL_Surface> rgb(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    int worst = 0;
    // The picture's pixel x at the screen's left edge, and its top row on the screen.
    const int left = 1600 - centre, top = centre - 64;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < side; ++x) {
            Uint32 v = static_cast<const Uint32*>(rgb->pixels)[y * rgb->pitch / 4 + left + x];
            Rgb want{int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}, got = p.at(x, top + y);
            worst = std::max({worst, std::abs(want.r - got.r), std::abs(want.g - got.g),
                              std::abs(want.b - got.b)});
        }
    EXPECT_LE(worst, 2) << "the largest difference of a colour channel from the whole picture";
}

// What the new scene asks for stays; the old scene's pictures are freed
// before the new scene's are made, so the two are never held side by side.
TEST_F(RenderAssetsSpriteCache, ANewSceneLetsGoOfThePicturesItDoesNotAskFor) {
    SDL_Texture* oldOnly = cache.get("red_blue_halves.svg", 64, 64).texture;
    SDL_Texture* shared = cache.get("green.png", 8, 8).texture;
    ASSERT_TRUE(oldOnly && shared);
    cache.beginScene();
    cache.prepare("green.png", 8, 8);
    cache.dropOtherScenes();
    EXPECT_EQ(cache.get("green.png", 8, 8, SpriteCache::Wait::No).texture, shared);
    EXPECT_EQ(cache.get("red_blue_halves.svg", 64, 64, SpriteCache::Wait::No).texture, nullptr)
        << "let go: it is made again when asked for";
}

TEST_F(RenderAssetsSpriteCache, LoadsPngsAsStored) {
    auto png = cache.get("green.png", 300, 300);
    ASSERT_FALSE(png.placeholder);
    EXPECT_EQ(sizeOf(png.texture), Vec2(8, 8));
}

struct BadAsset {
    const char* name;
    std::string path;
    const char* logged;  // part of the one log line
};
class RenderAssetsUndrawable : public RenderTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(RenderAssetsUndrawable, DrawsThePlaceholderAndLogsOnce) {
    const BadAsset& c = GetParam();
    auto& s = box("Broken", {0, 0, 1, 1}, {2, 2});
    s.sprite = c.path;
    LogCapture log;
    Picture first = shot();
    shot();
    EXPECT_EQ(log.count({"\"" + c.path + "\""}), 1u);
    EXPECT_EQ(log.count({c.logged}), 1u);
    // Magenta and white squares, not the blue tint.
    int magenta = 0, whiteCells = 0;
    for (int y = py(0.9f); y < py(-0.9f); y += 4)
        for (int x = px(-0.9f); x < px(0.9f); x += 4) {
            Rgb p = first.at(x, y);
            magenta += p == Rgb{255, 0, 255};
            whiteCells += p == white;
        }
    EXPECT_GT(magenta, 20);
    EXPECT_GT(whiteCells, 20);
    EXPECT_EQ(first.at(px(1.5f), centre), black);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderAssetsUndrawable,
    ::testing::Values(
        BadAsset{"MissingSvg", "sprites/missing.svg", "not found"},
        BadAsset{"MissingPng", "missing.png", "cannot be loaded"},
        BadAsset{"NotAnSvg", "not_a_picture.svg", "not an SVG picture"},
        // Accepted as SVG by the decoder, which then gives up without freeing what it
        // parsed: refused before it is asked (the sanitizer build finds the leak).
        BadAsset{"CutShort", "cut_short.svg", "is cut short"},
        BadAsset{"NegativeSize", "negative_size.svg", "negative width or height"},
        BadAsset{"NameRunsIntoAnAttribute", "name_runs_on.svg", "not an SVG picture"},
        BadAsset{"LeavesTheRoot", "../render_test.cpp", "refused"},
        BadAsset{"LeavesTheRootAndComesBack", "../fixtures/red_blue_halves.svg", "refused"},
        BadAsset{"Absolute", (fixtures() / "red_blue_halves.svg").string(), "refused"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderAssets, AnotherContentRootFindsItsOwnAssets) {
    auto& s = box("Picture", {1, 1, 1, 1}, {2, 2});
    s.sprite = "fixtures/red_blue_halves.svg";
    {
        LogCapture log;
        EXPECT_NE(shot().at(px(-0.5f), centre), red);
        EXPECT_EQ(log.count({"not found"}), 1u);
    }
    content.use(fixtures().parent_path());
    renderer->forgetPictures();
    EXPECT_EQ(shot().at(px(-0.5f), centre), red);
}

struct PathCase {
    const char* relative;
    const char* resolved;  // relative to the root; nullptr when refused
};
class RenderAssetsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RenderAssetsPath, ResolvesOnlyInsideTheRoot) {
    const PathCase& c = GetParam();
    std::string whyNot;
    auto got = resolveAssetPath("/data/content", c.relative, whyNot);
    if (!c.resolved) {
        EXPECT_FALSE(got) << *got;
    } else {
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, std::filesystem::path("/data/content") / c.resolved);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderAssetsPath,
                         ::testing::Values(PathCase{"sprites/truck.svg", "sprites/truck.svg"},
                                           PathCase{"sprites/./truck.svg", "sprites/truck.svg"},
                                           PathCase{"sprites/old/../truck.svg", nullptr},
                                           PathCase{"", nullptr}, PathCase{".", nullptr},
                                           PathCase{"sprites/..", nullptr},
                                           PathCase{"../secret.svg", nullptr},
                                           PathCase{"sprites/../../secret.svg", nullptr},
                                           PathCase{"/etc/passwd", nullptr}));

TEST(RenderAssetsPathLinks, ALinkPointingOutsideIsRefused) {
    namespace fs = std::filesystem;
    fs::path base = fs::path(::testing::TempDir()) / "render_asset_links";
    fs::remove_all(base);
    fs::create_directories(base / "content");
    std::ofstream(base / "outside.svg") << "<svg/>";
    std::ofstream(base / "content" / "inside.svg") << "<svg/>";
    fs::create_symlink(base / "outside.svg", base / "content" / "link.svg");
    std::string whyNot;
    EXPECT_TRUE(resolveAssetPath(base / "content", "inside.svg", whyNot));
    EXPECT_FALSE(resolveAssetPath(base / "content", "link.svg", whyNot));
    fs::remove_all(base);
}

}  // namespace
}  // namespace eng::test
