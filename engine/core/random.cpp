/*
 * Draws every number from one generator that starts with seed 1, so the same calls repeat between
 * runs unless seed() changes it.
 */
#include "engine/core/random.hpp"

#include <random>

namespace eng::random {
namespace {
std::mt19937& engine() {
    static std::mt19937 e(1);
    return e;
}
}  // namespace

void seed(std::uint32_t s) { engine().seed(s); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes its upper end: range(0, 3) draws 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
}

float range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine());
}

float value() { return range(0.f, 1.f); }

}  // namespace eng::random
