// Pictures the rasteriser cannot draw, or would take seconds over: surveyed
// before they are rasterised, refused with the placeholder, and reported by
// their cost.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/render/svg_survey.hpp"
#include "render_test_support.hpp"

namespace eng::test {
namespace {

// An <svg> element with `count` attributes before its width and height.
std::string sizedAfter(int count) {
    std::string svg = "<svg";
    for (int i = 0; i < count; ++i) svg += " data-" + std::to_string(i) + "=\"1\"";
    return svg + R"( width="40" height="20"/>)";
}

// A filled scribble across the whole picture: every edge crosses most rows.
std::string scribble(int points, const char* paint = R"(fill="#3a7")") {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
    std::string d = "M0 0";
    char point[32];
    for (int i = 0; i < points; ++i) {
        std::snprintf(point, sizeof point, " L%.1f %.1f", x(random), y(random));
        d += point;
    }
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="1280" height="720"><path d=")" + d +
           R"(" )" + paint + "/></svg>";
}

struct SurveyCase {
    const char* name;
    std::string svg;
    const char* fault;  // part of the fault; "" when drawable
    float width, height;
};
class SvgLimitsSurvey : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(SvgLimitsSurvey, TellsWhatTheRasteriserWouldMakeOfIt) {
    const SurveyCase& c = GetParam();
    SvgSurvey s = surveySvg(c.svg);
    if (*c.fault == 0) {
        EXPECT_TRUE(s.drawable()) << s.fault;
        EXPECT_FLOAT_EQ(s.width, c.width);
        EXPECT_FLOAT_EQ(s.height, c.height);
    } else {
        EXPECT_NE(s.fault.find(c.fault), std::string::npos) << s.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvgLimitsSurvey,
    ::testing::Values(
        SurveyCase{
            "Sized",
            R"(<?xml version="1.0"?><!-- a <svg> in a comment --><svg width="40" height="20"/>)",
            "", 40, 20},
        SurveyCase{"ViewBoxOnly",
                   R"(<svg viewBox="0 0 300,150"><rect width="3" height="3"/></svg>)", "", 300,
                   150},
        SurveyCase{"ZeroWidthFallsBackOnTheViewBox",
                   R"(<svg width="0" height="10" viewBox="0 0 30 10"/>)", "", 30, 10},
        SurveyCase{"Units", R"(<svg width="72pt" height="1in"/>)", "", 96, 96},
        SurveyCase{"CutShort", "<svg", "is cut short", 0, 0},
        SurveyCase{"CutShortInAnAttribute", R"(<svg width="10)", "is cut short", 0, 0},
        SurveyCase{"NegativeWidth", R"(<svg width="-5" height="5"/>)", "negative", 0, 0},
        SurveyCase{"NegativeViewBox", R"(<svg viewBox="0 0 -5 5"/>)", "no size of its own", 0, 0},
        SurveyCase{"NoSizeAtAll", R"(<svg><rect width="3" height="3"/></svg>)",
                   "no size of its own", 0, 0},
        SurveyCase{"NoSvgElement", "<html><body/></html>", "not an SVG picture", 0, 0},
        // Read as the rasteriser's XML reader reads them: a name runs to the first
        // blank, an attribute's name to a blank or '=', a declaration to its '>', the
        // text to its first NUL.
        SurveyCase{"NameRunsIntoAnAttribute", R"(<svg"viewBox="0 0 3 3">)", "not an SVG picture", 0,
                   0},
        SurveyCase{"AttributeNameRunsOn", R"(<svg x"viewBox="0 0 3 3"/>)", "no size of its own", 0,
                   0},
        SurveyCase{"DeclarationHoldsTheTag", R"(<!x <svg width="4" height="4">)",
                   "not an SVG picture", 0, 0},
        // Sizes the rasteriser cannot take, so it gives up (and leaks what it parsed).
        SurveyCase{"ViewBoxOfThreeNumbers", R"(<svg viewBox="0 0 6" height="3">)",
                   "no size of its own", 0, 0},
        SurveyCase{"ViewBoxStartingWithABlank", R"(<svg viewBox=" 0 0 6 3 ">)",
                   "no size of its own", 0, 0},
        SurveyCase{"WidthStartingWithABlank", R"(<svg width=" 6" height="3">)",
                   "no size of its own", 0, 0},
        SurveyCase{"WidthNotANumber", R"(<svg width="inf" height="3">)", "no size of its own", 0,
                   0},
        SurveyCase{"RelativeWidthAlone", R"(<svg width="5%" height="3">)", "no size of its own", 0,
                   0},
        SurveyCase{"RelativeWidthTakesTheViewBox",
                   R"(<svg width="5em" height="3" viewBox="0 0 6 3">)", "", 6, 3},
        SurveyCase{"AnAttributeGivenTwiceTakesItsLastValue",
                   R"(<svg width="40" height="20" height="2000"/>)", "", 40, 2000},
        // The reader takes an element's first 127 attributes only: a size given later is
        // never read, and the decoder gives up on the file (leaking what it parsed). Drawing
        // at a size adds 4 attributes to the <svg> element, which must be read too.
        SurveyCase{"SvgElementOf123Attributes", sizedAfter(121), "", 40, 20},
        SurveyCase{"SvgElementOf124Attributes", sizedAfter(122),
                   "has an <svg> element of more than 123 attributes (the decoder reads an "
                   "element's first 127, and drawing adds 4)",
                   0, 0},
        SurveyCase{"HeightIsThe128thAttribute", sizedAfter(126), "more than 123 attributes", 0, 0},
        SurveyCase{"SizeFarPastThe127thAttribute", sizedAfter(400), "more than 123 attributes", 0,
                   0},
        SurveyCase{"ALaterSvgElementSetsTheSizeAgain",
                   R"(<svg width="40" height="20"><svg width="x"/></svg>)", "no size of its own", 0,
                   0},
        // Geometry that sends the rasteriser's dashes into endless work.
        SurveyCase{
            "AHugeCoordinate",
            R"(<svg width="40" height="20"><path d="M 2 5 L 4e90 9" stroke="#fff" stroke-dasharray="14 10"/></svg>)",
            "has a number too large to draw in its d", 0, 0},
        SurveyCase{"AHugeSize", R"(<svg width="1e30" height="20"/>)",
                   "has a number too large to draw in its width", 0, 0},
        SurveyCase{
            "ADashPatternFinerThanAPixel",
            R"(<svg width="40" height="20"><line x2="30" stroke="#fff" stroke-dasharray="0.1,0.1"/></svg>)",
            "dash pattern too fine", 0, 0},
        SurveyCase{"TextEndsAtANul", std::string("<x>\0<svg width=\"4\" height=\"4\"/>", 31),
                   "not an SVG picture", 0, 0},
        SurveyCase{"TooLarge",
                   R"(<svg width="4" height="4">)" + std::string(600 << 10, ' ') + "</svg>",
                   "is too large", 0, 0},
        SurveyCase{"Scribble", scribble(10000),
                   "too costly to rasterise: cost 100.0 million, at most 16.0 million", 0, 0},
        SurveyCase{"ModestScribble", scribble(2000), "", 1280, 720}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SvgLimitsSurveyCost, GrowsWithTheSquareOfAShapesEdgesAndThriceForStrokes) {
    double filled = surveySvg(scribble(1000)).cost;
    EXPECT_NEAR(surveySvg(scribble(2000)).cost / filled, 4, 0.1);
    EXPECT_NEAR(surveySvg(scribble(1000, R"(fill="none" stroke="#000")")).cost / filled, 9, 0.1);
    // A stroke set on a group reaches its shapes, and ends with the group.
    std::string path = R"(<path d="M0 0 L1 1 L2 0 L3 1"/>)";
    double plain = surveySvg(R"(<svg width="4" height="4">)" + path + "</svg>").cost;
    double grouped =
        surveySvg(R"(<svg width="4" height="4"><g stroke="red">)" + path + "</g>" + path + "</svg>")
            .cost;
    EXPECT_DOUBLE_EQ(grouped, plain * 9 + plain);
}

TEST(SvgLimitsSurveyCost, TheGamesLargestPicturesAreFarWithinTheBudget) {
    for (const char* name :
         {"splash-background.svg", "menu-background.svg", "title-logo-shapes.svg"}) {
        std::ifstream in(fixtures() / "../../../content/sprites" / name);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(bytes.empty()) << name;
        SvgSurvey s = surveySvg(bytes);
        EXPECT_TRUE(s.drawable()) << name << ": " << s.fault;
        EXPECT_LT(s.cost, SvgLimits{}.maxCost / 8) << name;
    }
}

// At run time the scribble of 10,000 points (130 kB), which takes the
// rasteriser seconds, is refused at once: the placeholder with one log line
// naming its cost.
class SvgLimits : public RenderTest {};

TEST_F(SvgLimits, ATooCostlyPictureDrawsThePlaceholderAtOnce) {
    std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "svg_limits";
    std::filesystem::create_directories(root);
    std::ofstream(root / "scribble.svg") << scribble(10000);
    content.use(root);
    renderer->forgetPictures();
    auto& s = box("Scribble", {1, 1, 1, 1}, {4, 4});
    s.sprite = "scribble.svg";
    LogCapture log;
    Picture p = shot();
    EXPECT_EQ(log.count({"\"scribble.svg\" is too costly to rasterise: cost 100.0 million"}), 1u);
    Rgb middle = p.at(centre, centre);
    EXPECT_TRUE(middle == white || middle == (Rgb{255, 0, 255})) << middle;
}

}  // namespace
}  // namespace eng::test
