#pragma once
// Vectors, rotations and colours shared by every engine service (glm underneath).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Colour with alpha. Components are kept exactly as written, also above 1;
// drawing clamps them.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation from Euler angles in degrees (x, then y, then z) and back.
Quat quatFromEuler(Vec3 degrees);
Vec3 eulerFromQuat(const Quat& q);

}  // namespace eng
