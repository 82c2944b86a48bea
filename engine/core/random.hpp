#pragma once
// Seedable random numbers for the game (one stream per process).
#include <cstdint>

namespace eng::random {

void seed(std::uint32_t seed);
// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// Float in [min, max].
float range(float min, float max);
// Float in [0, 1].
float value();

}  // namespace eng::random
