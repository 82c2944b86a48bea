/*
 * Caps a frame's duration before scaling it, so a stall adds little to either total.
 */
#include "engine/core/clock.hpp"

#include <algorithm>

namespace eng {

void Clock::advance(float realSeconds) {
    unscaled_ = std::clamp(realSeconds, 0.f, maxFrameSeconds);
    delta_ = unscaled_ * scale_;
    time_ += delta_;
    realTime_ += unscaled_;
    ++frames_;
}

}  // namespace eng
