#include "engine/core/random.hpp"

#include <algorithm>
#include <random>

namespace eng::random {
namespace {
std::mt19937& engine() {
    static std::mt19937 e(1);
    return e;
}

// An integer in [0, span), span > 0, without bias: the top half of the
// generator's 32 bits times span, drawing again in the rare case that would
// favour some values (Lemire's method).
std::uint32_t below(std::uint32_t span) {
    std::uint64_t product = std::uint64_t(engine()()) * span;
    if (std::uint32_t(product) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (std::uint32_t(product) < threshold) product = std::uint64_t(engine()()) * span;
    }
    return std::uint32_t(product >> 32);
}
}  // namespace

void seed(std::uint32_t s) { engine().seed(s); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = std::uint32_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + below(span));
}

float range(float min, float max) {
    if (max <= min) return min;
    return std::min(max, min + (max - min) * value());  // rounding stays inside
}

// 24 bits, as many as a float holds exactly, over the largest of them: 0 and 1 both come up.
float value() { return float(engine()() >> 8) / float((1u << 24) - 1); }

}  // namespace eng::random
