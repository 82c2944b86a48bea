#include "game/input/next_control_arrow.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "engine/scene/camera.hpp"
#include "engine/ui/controls.hpp"

namespace game {

namespace {
// A control counts as in view once its centre is this far inside the picture's edge.
constexpr float inViewMargin = 0.3f;
}  // namespace

void NextControlArrow::describe(eng::TypeBuilder<NextControlArrow>& t) {
    t.field<&NextControlArrow::controls>("controls");
    t.field<&NextControlArrow::offset>("offset");
}

eng::SceneObject* NextControlArrow::nextControl() const {
    const eng::Camera* camera = world().mainCamera();
    if (!camera) return nullptr;  // nothing is in view
    eng::Vec3 eye = camera->object().position();
    float halfW = camera->viewWidth(world().input.screenSize()) / 2 - inViewMargin;
    float halfH = camera->viewHeight() / 2 - inViewMargin;
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        eng::SceneObject* control = it->get();
        if (!control || !control->activeInHierarchy()) continue;
        const eng::Button* button = control->get<eng::Button>();
        if (!button || !eng::canBeClicked(*button)) continue;
        eng::Vec3 at = control->position();
        if (std::abs(at.x - eye.x) <= halfW && std::abs(at.y - eye.y) <= halfH) return control;
    }
    return nullptr;
}

void NextControlArrow::onFrame() {
    eng::Sprite* picture =
        object().childCount() > 0 ? object().child(0).get<eng::Sprite>() : nullptr;
    eng::SceneObject* control = nextControl();
    if (picture) picture->color = {1, 1, 1, control ? 1.f : 0.f};
    if (!control || glm::length(offset) <= 0) return;

    // The arrow lies along its offset, its picture beyond the tip; where that
    // would leave the picture, it points from the other side.
    const eng::Camera* camera = world().mainCamera();
    eng::Vec3 eye = camera->object().position();
    eng::Vec2 half{camera->viewWidth(world().input.screenSize()) / 2, camera->viewHeight() / 2};
    float reach = picture ? picture->object().localPosition.y + picture->size.y / 2 : 0;
    eng::Vec2 at{control->position()};
    eng::Vec2 toward = offset;
    eng::Vec2 end = at + toward + glm::normalize(toward) * reach;
    if (std::abs(end.x - eye.x) > half.x) toward.x = -toward.x;
    if (std::abs(end.y - eye.y) > half.y) toward.y = -toward.y;

    object().setPosition({at.x + toward.x, at.y + toward.y, object().position().z});
    // The picture points down when unturned; turn it to point back along the offset.
    float degrees = glm::degrees(std::atan2(-toward.y, -toward.x)) + 90;
    object().setLocalEulerAngles({0, 0, degrees});
}

}  // namespace game
