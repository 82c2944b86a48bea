#include "engine/tween/ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

using eng::ease;
using eng::EaseCurve;

namespace eng {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the enum's namespace
// for failures to show a curve's name instead of its raw value.
void PrintTo(EaseCurve curve, std::ostream* os) { *os << easeName(curve); }
}  // namespace eng

namespace {

// The cast relies on the enumerators running from 0 to easeCurveCount - 1 without gaps. A curve
// beyond the count would go untested.
std::vector<EaseCurve> allCurves() {
    std::vector<EaseCurve> out;
    for (int i = 0; i < eng::easeCurveCount; ++i) out.push_back(static_cast<EaseCurve>(i));
    return out;
}

// GoogleTest accepts only letters, digits and underscores in these suffixes and wants them unique,
// so curve names are bound by that too.
std::string nameOf(const testing::TestParamInfo<EaseCurve>& info) {
    return std::string(eng::easeName(info.param));
}

class EaseEveryCurve : public testing::TestWithParam<EaseCurve> {};

}  // namespace

TEST_P(EaseEveryCurve, StartsExactlyOnZeroAndEndsExactlyOnOne) {
    EXPECT_EQ(ease(GetParam(), 0.f), 0.f);
    EXPECT_EQ(ease(GetParam(), 1.f), 1.f);
    EXPECT_EQ(ease(GetParam(), -0.5f), 0.f);
    EXPECT_EQ(ease(GetParam(), 3.f), 1.f);
    EXPECT_EQ(ease(GetParam(), std::nanf("")), 0.f);
}

TEST_P(EaseEveryCurve, IsContinuousIncludingWhereItsPiecesMeet) {
    // A step of 1/1000 moves no curve by more than a few hundredths, also at 0.5
    // where the in-out variants join their halves and near the ends.
    constexpr int steps = 1000;
    float previous = 0;
    for (int i = 1; i <= steps; ++i) {
        float value = ease(GetParam(), static_cast<float>(i) / steps);
        ASSERT_LT(std::abs(value - previous), 0.05f) << "at t = " << static_cast<float>(i) / steps;
        previous = value;
    }
}

TEST_P(EaseEveryCurve, NameRoundTrips) {
    EaseCurve back = EaseCurve::Linear;
    ASSERT_TRUE(eng::easeFromName(eng::easeName(GetParam()), back));
    EXPECT_EQ(back, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Ease, EaseEveryCurve, testing::ValuesIn(allCurves()), nameOf);

TEST(Ease, NamesAreTheSceneFileNames) {
    std::set<std::string_view> names;
    for (EaseCurve c : allCurves()) names.insert(eng::easeName(c));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(eng::easeCurveCount));
    EXPECT_EQ(eng::easeName(EaseCurve::Linear), "linear");
    EXPECT_EQ(eng::easeName(EaseCurve::InQuad), "inQuad");
    EXPECT_EQ(eng::easeName(EaseCurve::OutExpo), "outExpo");
    EXPECT_EQ(eng::easeName(EaseCurve::InOutElastic), "inOutElastic");
    EXPECT_EQ(eng::easeName(EaseCurve::Spring), "spring");
    EXPECT_EQ(eng::easeName(EaseCurve::Punch), "punch");
}

TEST(Ease, UnknownNameIsRefusedAndLeavesTheCurveAlone) {
    // The refused text is the enumerator's spelling, capital first, so this also shows that case
    // matters.
    EaseCurve c = EaseCurve::OutSine;
    EXPECT_FALSE(eng::easeFromName("OutSine", c));
    EXPECT_FALSE(eng::easeFromName("", c));
    EXPECT_EQ(c, EaseCurve::OutSine);
}

TEST(Ease, Midpoints) {
    struct Case {
        EaseCurve curve;
        float t, expected;
    };
    // The in-out rows follow from the others. InOutQuad at 0.25 is half of InQuad at 0.5, 0.25 / 2
    // = 0.125, and at 0.75 it is 0.5 plus half of OutQuad at 0.5, 0.5 + 0.375 = 0.875. In and out
    // mirror each other: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const Case cases[] = {
        {EaseCurve::Linear, 0.3f, 0.3f},           {EaseCurve::InQuad, 0.5f, 0.25f},
        {EaseCurve::OutQuad, 0.5f, 0.75f},         {EaseCurve::InOutQuad, 0.25f, 0.125f},
        {EaseCurve::InOutQuad, 0.75f, 0.875f},     {EaseCurve::InCubic, 0.5f, 0.125f},
        {EaseCurve::OutCubic, 0.5f, 0.875f},       {EaseCurve::InOutCubic, 0.25f, 0.0625f},
        {EaseCurve::InQuart, 0.5f, 0.0625f},       {EaseCurve::OutQuart, 0.5f, 0.9375f},
        {EaseCurve::InQuint, 0.5f, 0.03125f},      {EaseCurve::OutQuint, 0.5f, 0.96875f},
        {EaseCurve::InOutQuint, 0.75f, 0.984375f}, {EaseCurve::InSine, 0.5f, 0.2928932f},
        {EaseCurve::OutSine, 0.5f, 0.7071068f},    {EaseCurve::InOutSine, 0.25f, 0.1464466f},
        {EaseCurve::InExpo, 0.5f, 0.03125f},       {EaseCurve::OutExpo, 0.5f, 0.96875f},
        {EaseCurve::InOutExpo, 0.25f, 0.015625f},  {EaseCurve::InOutExpo, 0.5f, 0.5f},
        {EaseCurve::InCirc, 0.5f, 0.1339746f},     {EaseCurve::OutCirc, 0.5f, 0.8660254f},
        {EaseCurve::InOutCirc, 0.25f, 0.0669873f}, {EaseCurve::OutBounce, 0.5f, 0.765625f},
        {EaseCurve::InBounce, 0.5f, 0.234375f},    {EaseCurve::InOutBounce, 0.25f, 0.1171875f},
        {EaseCurve::InBack, 0.5f, -0.0876975f},    {EaseCurve::OutBack, 0.5f, 1.0876975f},
        {EaseCurve::InOutBack, 0.5f, 0.5f},        {EaseCurve::InElastic, 0.5f, -0.015625f},
        {EaseCurve::OutElastic, 0.5f, 1.015625f},  {EaseCurve::InOutElastic, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.curve, c.t), c.expected, 1e-5f)
            << eng::easeName(c.curve) << " at " << c.t;
}

TEST(Ease, PlainCurvesRiseSteadilyWithinTheRange) {
    // Listed by hand, so a new curve is checked here only once added. Back, elastic, bounce,
    // spring and punch are left out because they overshoot or turn back on the way.
    const EaseCurve steady[] = {
        EaseCurve::Linear,     EaseCurve::InQuad,     EaseCurve::OutQuad,    EaseCurve::InOutQuad,
        EaseCurve::InCubic,    EaseCurve::OutCubic,   EaseCurve::InOutCubic, EaseCurve::InQuart,
        EaseCurve::OutQuart,   EaseCurve::InOutQuart, EaseCurve::InQuint,    EaseCurve::OutQuint,
        EaseCurve::InOutQuint, EaseCurve::InSine,     EaseCurve::OutSine,    EaseCurve::InOutSine,
        EaseCurve::InExpo,     EaseCurve::OutExpo,    EaseCurve::InOutExpo,  EaseCurve::InCirc,
        EaseCurve::OutCirc,    EaseCurve::InOutCirc,
    };
    for (EaseCurve c : steady) {
        float previous = 0;
        for (int i = 1; i <= 200; ++i) {
            float value = ease(c, i / 200.f);
            ASSERT_GE(value, previous) << eng::easeName(c) << " at " << i / 200.f;
            ASSERT_LE(value, 1.f) << eng::easeName(c);
            previous = value;
        }
    }
}

TEST(Ease, OvershootingCurvesGoPastTheTargetAndComeBack) {
    for (EaseCurve c :
         {EaseCurve::OutBack, EaseCurve::OutElastic, EaseCurve::Spring, EaseCurve::Punch}) {
        float highest = 0;
        for (int i = 1; i < 100; ++i) highest = std::max(highest, ease(c, i / 100.f));
        // The margin of 0.01 keeps a rounding error at the top from passing as an overshoot.
        EXPECT_GT(highest, 1.01f) << eng::easeName(c);
        EXPECT_EQ(ease(c, 1.f), 1.f) << eng::easeName(c);
    }
}

TEST(Ease, SpringSettlesOnTheTarget) {
    // One overshoot, then it stays within a hundredth of the target.
    for (int i = 60; i <= 100; ++i)
        EXPECT_NEAR(ease(EaseCurve::Spring, i / 100.f), 1.f, 0.01f) << i;
}

TEST(Ease, PunchShakesAboutTheTargetAndFadesOut) {
    int crossings = 0;
    bool above = false;
    for (int i = 1; i < 1000; ++i) {
        float t = i / 1000.f;
        float offset = ease(EaseCurve::Punch, t) - 1;
        // The shake must stay inside an envelope of (1 - t)^3, which is 0.125 at t = 0.5; the
        // small addition allows for rounding.
        EXPECT_LE(std::abs(offset), std::pow(1 - t, 3.f) + 1e-6f) << t;
        // The first sample has no earlier side to compare with, so it only sets above.
        if (i > 1 && (offset > 0) != above) ++crossings;
        above = offset > 0;
    }
    EXPECT_GE(crossings, 6);
}
