#pragma once
// Pointer and keys. The platform layer feeds the pointer (mouse or first
// finger) and the back key before each frame; process() routes press, drag
// and release to the object under the pointer, and deliverClicks() runs the
// clicks of controls after the frame hooks. Listeners hear of presses,
// releases and clicks (the sounds they make are audio's, press_sounds.hpp).
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"

namespace eng {

class SceneObject;
class SceneTree;
class Collider;
class Button;
class Slider;

// What hit testing asks about the pictures objects are drawn with, answered by
// whatever draws them (render's SpritePictures).
class Pictures {
  public:
    virtual ~Pictures() = default;
    // The order the object is drawn at: higher is in front.
    virtual int orderOf(const SceneObject& object) const = 0;
    // The size of its picture in its own space (world units before scale), if it has one.
    virtual std::optional<Vec2> sizeOf(const SceneObject& object) const = 0;
};

// What the pointer did, for policies that react to it.
class PointerListener {
  public:
    virtual ~PointerListener() = default;
    // An object was picked up through its collider (not as a control; a live
    // behaviour on it moves it with the pointer), and let go after.
    virtual void objectPressed(SceneObject& object) {}
    virtual void objectReleased(SceneObject& object) {}
    // A control was clicked; its bindings run right after.
    virtual void controlClicked(Button& control) {}
};

// Whether a press and release on a control would click it: it is enabled and
// interactable, and when its object has colliders, one of them is enabled (a
// control with its colliders off cannot be pressed). What draws controls shows
// the others as disabled.
bool canBeClicked(const Button& button);

class Input {
  public:
    explicit Input(SceneTree& tree) : tree_(tree) {}

    // What ranks hits and sizes controls without a hit size; until set, every
    // object is drawn at 0 and has no picture.
    void setPictures(const Pictures* pictures) { pictures_ = pictures; }
    void addListener(PointerListener& listener) { listeners_.push_back(&listener); }
    void removeListener(PointerListener& listener);

    // --- Fed by the platform layer (logical pixels, origin top left) ---
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void setPointer(Vec2 screen, bool down) {
        pointer_ = screen;
        down_ = down;
    }
    void setBackKey(bool held) {
        backHeld_ = held;
        if (!held) backTaken_ = false;
    }
    // Something over the game answered the back key held now: it reads as not
    // held until it is let go.
    void takeBackKey() { backTaken_ = backHeld_; }

    Vec2 screenSize() const { return screenSize_; }
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerDown() const { return down_; }
    // The back key (Android's back, Escape on desktop) is held in this frame.
    bool backKeyHeld() const { return backHeld_ && !backTaken_; }

    // The object the pointer has picked up and carries now (a live behaviour on
    // it moves it with the pointer), or nullptr.
    SceneObject* pickedUp() const;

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
    // Everything under a screen point that a press could go to, topmost first
    // (hitTest's pick is the first).
    std::vector<Hit> hitsAt(Vec2 screen) const;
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
    SceneTree& tree_;
    const Pictures* pictures_ = nullptr;
    std::vector<PointerListener*> listeners_;
    Vec2 screenSize_{1280, 720};
    Vec2 pointer_{0, 0};
    bool down_ = false, wasDown_ = false;
    bool backHeld_ = false, backTaken_ = false;
    bool cursorVisible_ = true;
    Hit held_;
    bool pickedUp_ = false;  // the held object was picked up (listeners heard of it)
    std::vector<Ref<Button>> clicks_;
};

}  // namespace eng
