#include "engine/runtime/screen_layer.hpp"

#include "engine/platform/platform.hpp"
#include "engine/runtime/layer_palette.hpp"
#include "engine/scene/camera.hpp"

namespace eng {

ScreenLayer::ScreenLayer(Platform& platform, Input& game)
    : platform_(platform), game_(game), cards_(tree_), gate_(tree_, platform.parentalGate()) {
    SceneObject& eye = tree_.create("LayerCamera");
    eye.localPosition = {0, 0, -10};
    eye.add<Camera>().orthographicSize = layer::screenHeight / 2;
    input_.setPictures(&pictures_);
}

void ScreenLayer::follow() {
    Vec2 screen = game_.screenSize();
    float width = screen.y > 0 ? layer::screenHeight * screen.x / screen.y : 0;
    cards_.show(dynamic_cast<TestAdsBackend*>(&platform_.ads()), width);
    gate_.show(width);
}

void ScreenLayer::frame(float realSeconds) {
    if (auto* ads = dynamic_cast<TestAdsBackend*>(&platform_.ads())) ads->advance(realSeconds);
    platform_.parentalGate().advance(realSeconds);
    // The back key answers the check "no"; the game does not see that press of it.
    if (gate_.up() && game_.backKeyHeld()) {
        platform_.parentalGate().cancel();
        game_.takeBackKey();
    }
    follow();
    bool holding = holdsGame();
    // What the game held when a card came up over it is let go, with no release or click.
    if (holding && !held_) game_.clear();
    held_ = holding;

    Vec2 at = game_.pointerPosition();
    bool down = game_.pointerDown();
    if (down && !wasDown_) ownsPress_ = holding || input_.hitTest(at).object;
    wasDown_ = down;
    input_.setScreenSize(game_.screenSize());
    input_.setPointer(at, down && ownsPress_);
    input_.process();
    input_.deliverClicks();
    if (ownsPress_) game_.setPointer(at, false);
    if (!down) ownsPress_ = false;
    follow();  // a click may have closed a card
}

std::optional<Vec2> ScreenLayer::screenPointOf(const SceneObject* object) const {
    const Camera* camera = tree_.mainCamera();
    if (!object || !camera) return std::nullopt;
    Vec3 p = camera->worldToScreen(object->position(), game_.screenSize());
    return Vec2(p.x, p.y);
}

std::optional<Vec2> ScreenLayer::closePoint() const { return screenPointOf(cards_.closeControl()); }

std::optional<Vec2> ScreenLayer::gateKeyPoint(int digit) const {
    return screenPointOf(gate_.key(digit));
}

std::optional<Vec2> ScreenLayer::gateClosePoint() const {
    return screenPointOf(gate_.closeControl());
}

}  // namespace eng
