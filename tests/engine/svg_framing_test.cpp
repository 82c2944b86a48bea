// An SVG reframed to be rasterised at a drawn size or as one tile: the part of
// its own coordinates that covers its size, as the rasteriser fits a viewBox.
#include "engine/render/svg_framing.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/picture_source.hpp"
#include "engine/render/svg_survey.hpp"

namespace eng {
namespace {

constexpr const char* shapes =
    R"(<rect x="-50" y="-50" width="300" height="300" fill="#204080"/>)"
    R"(<circle cx="50" cy="25" r="20" fill="#e0c020"/><rect x="5" y="5" width="10" height="40" )"
    R"(fill="#c02020"/></svg>)";

struct FrameCase {
    const char* name;
    std::string root;  // the <svg> element
    float x, y, w, h;
};

class Frame : public ::testing::TestWithParam<FrameCase> {};

// Reframed at its own size, a picture rasterises exactly as the file does
// unchanged: the frame is where the rasteriser itself puts the viewBox.
TEST_P(Frame, IsWhereTheRasteriserPutsTheViewBox) {
    const FrameCase& c = GetParam();
    std::string file = c.root + shapes;
    SvgSurvey survey = surveySvg(file);
    ASSERT_TRUE(survey.drawable()) << survey.fault;
    EXPECT_FLOAT_EQ(survey.frameX, c.x);
    EXPECT_FLOAT_EQ(survey.frameY, c.y);
    EXPECT_FLOAT_EQ(survey.frameW, c.w);
    EXPECT_FLOAT_EQ(survey.frameH, c.h);

    const int w = static_cast<int>(survey.width), h = static_cast<int>(survey.height);
    std::string error;
    auto reframed = rasteriseSvg(svgShowing(file, survey, w, h, {0, 0, w, h}), w, h, error);
    auto own = rasteriseSvg(file, w, h, error);
    ASSERT_TRUE(reframed && own) << error;
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto at = [&](SDL_Surface* s) {
                return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            };
            Uint32 a = at(reframed.get()), b = at(own.get());
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int(a >> shift & 255) - int(b >> shift & 255)));
        }
    EXPECT_LE(worst, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Frame,
    ::testing::Values(FrameCase{"SizeOnly", R"(<svg width="100" height="50">)", 0, 0, 100, 50},
                      FrameCase{"MatchingViewBox",
                                R"(<svg width="100" height="50" viewBox="0 0 100 50">)", 0, 0, 100,
                                50},
                      FrameCase{"ViewBoxOnly", R"(<svg viewBox="10 5 100 50">)", 10, 5, 100, 50},
                      FrameCase{"WithoutAnAspectItStretches",
                                R"(<svg width="200" height="50" viewBox="0 0 100 50">)", 0, 0, 100,
                                50},
                      FrameCase{"NoneStretches",
                                R"(<svg width="100" height="100" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="none">)",
                                0, 0, 100, 50},
                      FrameCase{"MeetAloneKeepsItAtTheStart",
                                R"(<svg width="200" height="50" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="meet">)",
                                0, 0, 200, 50},
                      FrameCase{"WiderSizeMeetsCentred",
                                R"(<svg width="200" height="50" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="xMidYMid">)",
                                -50, 0, 200, 50},
                      FrameCase{"WiderSizeMeetsAtTheRight",
                                R"(<svg width="200" height="50" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="xMaxYMid">)",
                                -100, 0, 200, 50},
                      // The rasteriser reads the vertical alignment only as yMid and yMax.
                      FrameCase{"TallerSizeWithYMidStaysAtTheTop",
                                R"(<svg width="100" height="100" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="xMidYMid meet">)",
                                0, 0, 100, 100},
                      FrameCase{"TallerSizeWithLowerYMidIsCentred",
                                R"(<svg width="100" height="100" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="xMidyMid meet">)",
                                0, -25, 100, 100},
                      FrameCase{"SliceFills",
                                R"(<svg width="100" height="100" viewBox="0 0 100 50" )"
                                R"(preserveAspectRatio="xMidYMid slice">)",
                                25, 0, 50, 50}),
    [](const auto& info) { return std::string(info.param.name); });

// The added attributes go into the last <svg> element, after its own, so
// they are the ones the rasteriser keeps; a self-closing one keeps its '/'.
TEST(SvgShowing, AddsItsFrameToTheLastSvgElement) {
    std::string file = R"(<svg width="10" height="10"><svg height="20" /></svg>)";
    SvgSurvey survey = surveySvg(file);
    ASSERT_TRUE(survey.drawable()) << survey.fault;
    std::string shown = svgShowing(file, survey, 40, 80, {0, 40, 40, 40});
    EXPECT_EQ(shown.find(R"(<svg width="10" height="10">)"), 0u) << shown;
    std::size_t added =
        shown.find(R"(<svg height="20"  width="40" height="40" viewBox="0 10 10 10")");
    EXPECT_NE(added, std::string::npos) << shown;
    EXPECT_NE(shown.find(R"(preserveAspectRatio="none"/></svg>)"), std::string::npos) << shown;
}

}  // namespace
}  // namespace eng
