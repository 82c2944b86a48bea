#pragma once
// Where an object's flat picture lands on the screen: its local x and y axes
// seen through the camera, and a local rectangle placed as SDL draws it (an
// upright rectangle turned about its centre, mirrored when the object is).
#include <SDL.h>

#include "engine/core/math.hpp"

namespace eng {

class Camera;

// An object's local plane on the screen, in screen pixels (y down).
struct ScreenFrame {
    Vec2 origin;        // the object's position
    Vec2 axisX, axisY;  // one local unit along x and along y
    float depth;        // world units in front of the camera
};
ScreenFrame screenFrame(const Mat4& localToWorld, const Camera& camera, Vec2 screenSize);

struct ScreenQuad {
    SDL_FRect rect;  // before turning
    double angle;    // degrees, clockwise on screen, about the rect's centre
    bool mirrored;   // drawn flipped left to right
    Vec2 centre() const { return {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}; }
};
// The local rectangle [min, max] (local units, y up) on the screen.
ScreenQuad placeRect(const ScreenFrame& frame, Vec2 min, Vec2 max);
// Whether any of the quad can be on a screen of that size.
bool mayBeVisible(const ScreenQuad& quad, Vec2 screenSize);

}  // namespace eng
