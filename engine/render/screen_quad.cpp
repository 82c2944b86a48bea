/*
 * Projects an object's origin and unit points to the screen, turns the resulting axes into a
 * centred rectangle with an angle and a flip, and culls quads that cannot touch the screen.
 */
#include "engine/render/screen_quad.hpp"

#include <cmath>

#include "engine/scene/camera.hpp"

namespace eng {

ScreenFrame screenFrame(const Mat4& m, const Camera& camera, Vec2 screenSize) {
    auto toScreen = [&](Vec4 p) { return camera.worldToScreen(Vec3(m * p), screenSize); };
    Vec3 origin = toScreen({0, 0, 0, 1});
    Vec3 x = toScreen({1, 0, 0, 1}), y = toScreen({0, 1, 0, 1});
    return {Vec2(origin), Vec2(x) - Vec2(origin), Vec2(y) - Vec2(origin), origin.z};
}

ScreenQuad placeRect(const ScreenFrame& f, Vec2 min, Vec2 max) {
    Vec2 mid = (min + max) * 0.5f;
    Vec2 centre = f.origin + f.axisX * mid.x + f.axisY * mid.y;
    // Only the axes' lengths are used, so any skew between them is lost: the result stays a
    // rectangle.
    float w = glm::length(f.axisX) * (max.x - min.x), h = glm::length(f.axisY) * (max.y - min.y);
    // On screen (y down) an unmirrored picture has local y pointing 90 degrees
    // anticlockwise of local x, which makes this cross product negative.
    float cross = f.axisX.x * f.axisY.y - f.axisX.y * f.axisY.x;
    bool mirrored = cross > 0;
    // A left-right flip leaves local y alone, so the angle comes from y. With axisX (-1, 0) and
    // axisY (0, -1), cross is 1 and the angle is -90 + 90 = 0.
    double angle = mirrored ? std::atan2(f.axisY.y, f.axisY.x) * 180 / M_PI + 90
                            : std::atan2(f.axisX.y, f.axisX.x) * 180 / M_PI;
    return {{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, angle, mirrored};
}

bool mayBeVisible(const ScreenQuad& q, Vec2 screenSize) {
    // Written as a negation so that NaN sizes are rejected too.
    if (!(q.rect.w > 0 && q.rect.h > 0)) return false;
    // Half the diagonal reaches every corner at any angle, so the turn can be ignored; a quad just
    // outside may still pass.
    float reach = 0.5f * std::hypot(q.rect.w, q.rect.h);
    Vec2 c = q.centre();
    return c.x + reach >= 0 && c.y + reach >= 0 && c.x - reach <= screenSize.x &&
           c.y - reach <= screenSize.y;
}

}  // namespace eng
