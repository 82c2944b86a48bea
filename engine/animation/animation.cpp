#include "engine/animation/animation.hpp"

namespace eng {
// Placeholder until the animation system lands.
void Animation::play(const std::string&) { playing_ = true; }
void Animation::advance(float) {}
void Animation::onEnabledChanged() {}
}  // namespace eng
