/*
 * Lists the camera's fields for scene files, with the rule for its size, and adds it to the
 * registry as "Camera".
 */
#include "engine/scene/scene_part_types.hpp"

#include "engine/scene/camera.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field<&Camera::orthographicSize>("orthographicSize")
        .rule([](const float& s) { return s > 0; }, "must be above 0");
    t.field<&Camera::background>("background");
}

void registerScenePartTypes() { registry().add<Camera>("Camera"); }

}  // namespace eng
