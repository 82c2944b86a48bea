#include "engine/tween/tween_service.hpp"

#include "engine/scene/world.hpp"

namespace eng {
// Placeholder until the service lands.
TweenId TweenService::start(TweenRequest) { return nextId_++; }
void TweenService::cancel(TweenId) {}
void TweenService::cancelAll(const SceneObject&) {}
bool TweenService::isRunning(TweenId) const { return false; }
std::size_t TweenService::activeCount() const { return tweens_.size(); }
void TweenService::update() {}
void TweenService::clear() { tweens_.clear(); }
void TweenService::begin(Tween&) {}
}  // namespace eng
