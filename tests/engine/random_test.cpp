// The engine's random numbers: the same seed gives the same draws with every
// standard library (the browser build's libc++ drew these very numbers too),
// and ranges keep their bounds.
#include "engine/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

namespace random = eng::random;

TEST(Random, ASeedGivesThisSequenceOfDraws) {
    random::seed(7);
    std::vector<int> digits;
    for (int i = 0; i < 8; ++i) digits.push_back(random::range(0, 10));
    EXPECT_EQ(digits, (std::vector<int>{0, 2, 7, 3, 4, 9, 7, 4}));
    std::vector<int> wide;
    for (int i = 0; i < 4; ++i) wide.push_back(random::range(-1000000, 1000000));
    EXPECT_EQ(wide, (std::vector<int>{955979, -383975, 76991, -472259}));
    EXPECT_EQ(random::range(INT_MIN, INT_MAX), 4812359);
    const float values[] = {0.0867434219f, 0.0720511153f, 0.419372231f, 0.268438965f};
    for (float v : values) EXPECT_FLOAT_EQ(random::value(), v);
    const float angles[] = {-43.5680695f, -0.0105743408f, 2.4988327f};
    for (float a : angles) EXPECT_FLOAT_EQ(random::range(-45.f, 45.f), a);
}

TEST(Random, RangesKeepTheirBounds) {
    random::seed(3);
    std::vector<int> seen(3);
    for (int i = 0; i < 3000; ++i) {
        int d = random::range(-1, 2);
        ASSERT_GE(d, -1);
        ASSERT_LT(d, 2);
        ++seen[d + 1];
        float f = random::range(2.f, 2.5f);
        ASSERT_GE(f, 2.f);
        ASSERT_LE(f, 2.5f);
    }
    for (int count : seen) EXPECT_GT(count, 900);  // each about a third
}

TEST(Random, AnEmptyRangeGivesItsLowerBound) {
    EXPECT_EQ(random::range(5, 5), 5);
    EXPECT_EQ(random::range(5, -3), 5);
    EXPECT_EQ(random::range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random::range(1.5f, -1.f), 1.5f);
}

}  // namespace
