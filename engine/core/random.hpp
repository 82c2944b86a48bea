#pragma once
// Seedable random numbers for the game (one stream per process). The same
// seed gives the same draws on every platform and standard library: the
// generator is std::mt19937, whose output the standard fixes, and its output
// is mapped to ranges here rather than by the standard distributions, whose
// results each library chooses for itself.
#include <cstdint>

namespace eng::random {

void seed(std::uint32_t seed);
// Integer in [minInclusive, maxExclusive), every value equally likely;
// minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// Float in [min, max]; min when the range is empty.
float range(float min, float max);
// Float in [0, 1].
float value();

}  // namespace eng::random
