#include "engine/runtime/screen_layer.hpp"

#include "engine/platform/platform.hpp"
#include "engine/runtime/layer_palette.hpp"
#include "engine/scene/camera.hpp"

namespace eng {

ScreenLayer::ScreenLayer(Platform& platform, Input& input)
    : platform_(platform),
      input_(input),
      cards_(tree_, [this] { platform_.ads().closeInterstitial(); }),
      gate_(tree_, platform.parentalGate()) {
    SceneObject& eye = tree_.create("LayerCamera");
    eye.localPosition = {0, 0, -10};
    eye.add<Camera>().orthographicSize = layer::screenHeight / 2;
    input_.addLayer(tree_, &pictures_, [this] { return holdsGame(); });
}

ScreenLayer::~ScreenLayer() { input_.removeLayer(tree_); }

void ScreenLayer::advance(float realSeconds) {
    platform_.ads().advance(realSeconds);
    platform_.parentalGate().advance(realSeconds);
    // The back key answers the check "no"; the game does not see that press of it.
    if (gate_.up() && input_.backKeyHeld()) {
        platform_.parentalGate().cancel();
        input_.takeBackKey();
    }
}

void ScreenLayer::follow() {
    Vec2 screen = input_.screenSize();
    cards_.show(platform_.ads().onScreen(screen), screen);
    gate_.show(screen.y > 0 ? layer::screenHeight * screen.x / screen.y : 0);
}

bool ScreenLayer::holdsGame() const {
    return platform_.ads().onScreen(input_.screenSize()).interstitial ||
           platform_.parentalGate().isOpen();
}

std::optional<Vec2> ScreenLayer::screenPointOf(const SceneObject* object) const {
    const Camera* camera = tree_.mainCamera();
    if (!object || !camera) return std::nullopt;
    Vec3 p = camera->worldToScreen(object->position(), input_.screenSize());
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
