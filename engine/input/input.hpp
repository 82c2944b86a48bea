#pragma once
// Pointer and keys. The platform layer feeds the pointer (mouse or first
// finger) and the back key before each frame; process() routes press, drag
// and release to the object under the pointer, and deliverClicks() runs the
// clicks of controls after the frame hooks. An object pressed through its
// collider plays its audio source, and stops a looping one on release.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"

namespace eng {

class World;
class SceneObject;
class Collider;
class Button;
class Slider;

class Input {
public:
    explicit Input(World& world) : world_(world) {}

    // --- Fed by the platform layer (logical pixels, origin top left) ---
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void setPointer(Vec2 screen, bool down) { pointer_ = screen; down_ = down; }
    void setBackKey(bool held) { backHeld_ = held; }

    Vec2 screenSize() const { return screenSize_; }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return down_; }
    // The back key (Android's back, Escape on desktop) is held in this frame.
    bool backKeyHeld() const { return backHeld_; }

    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    // The topmost control or collider under a screen point.
    struct Hit {
        Ref<SceneObject> object;
        Ref<Collider> collider;
        Ref<Button> button;
        Ref<Slider> slider;
    };
    Hit hitTest(Vec2 screen) const;
    // The world point under the pointer at depth in front of the main camera.
    Vec3 pointerWorld(float depth = 0) const;

    // Frame steps (see World::frame).
    void process();
    void deliverClicks();
    // Forgets a press held on the object or inside it (called when it is deactivated).
    void objectDeactivated(const SceneObject& object);
    // Forgets what is held (scene loads).
    void clear();

private:
    World& world_;
    Vec2 screenSize_{1280, 720};
    Vec2 pointer_{0, 0};
    bool down_ = false, wasDown_ = false;
    bool backHeld_ = false;
    bool cursorVisible_ = true;
    Hit held_;
    std::vector<Ref<Button>> clicks_;
};

}  // namespace eng
