#include "engine/core/math.hpp"

namespace eng {

Quat quatFromEuler(Vec3 degrees) { return Quat(glm::radians(degrees)); }

Vec3 eulerFromQuat(const Quat& q) {
    Vec3 d = glm::degrees(glm::eulerAngles(q));
    // Keep angles in [0, 360) so a read-back matches what a scene author wrote.
    for (int i = 0; i < 3; ++i) {
        if (d[i] < -0.0005f) d[i] += 360.f;
        if (d[i] >= 359.9995f) d[i] -= 360.f;
    }
    return d;
}

}  // namespace eng
