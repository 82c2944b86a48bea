/*
 * Answers a pointer press with a single debug log line.
 */
#include "game/ads/show_ad.hpp"

#include "engine/core/log.hpp"

namespace game {

void ShowAD::onPointerDown() { eng::log::debug("InterstitialCalled"); }

}  // namespace game
