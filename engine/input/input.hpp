#pragma once
// Pointer and keys. The platform layer feeds the pointer (mouse or first
// finger) and the back key before each frame; process() routes press, drag
// and release to the object under the pointer, and deliverClicks() runs the
// clicks of controls after the frame hooks. Listeners hear of presses,
// releases and clicks (the sounds they make are audio's, press_sounds.hpp).
//
// The pointer is routed once, through layers: the scene's tree at the bottom
// and, drawn over it, the trees registered with addLayer (the screen layer's
// adverts and check; a pause card, a tutorial overlay, an inspector). A press
// goes to the topmost layer that has something under it, or that takes every
// press while it holds the game; that layer owns the press until its release.
#include <functional>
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
    explicit Input(SceneTree& tree) : layers_{{&tree, nullptr, {}}} {}

    // What ranks hits and sizes controls without a hit size in the scene's
    // tree; until set, every object is drawn at 0 and has no picture.
    void setPictures(const Pictures* pictures) { layers_.front().pictures = pictures; }
    // A tree drawn over everything registered before it, seen through its own
    // main camera. takesEveryPress (when given) says whether, just now, every
    // press is its own, on its objects or not: a press below it that was held
    // when it began to is over then, with no release or click.
    void addLayer(SceneTree& tree, const Pictures* pictures,
                  std::function<bool()> takesEveryPress = {});
    void removeLayer(const SceneTree& tree);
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

    // The topmost control or collider of the scene's tree under a screen point.
    struct Hit {
        Ref<SceneObject> object;
        Ref<Collider> collider;
        Ref<Button> button;
        Ref<Slider> slider;
    };
    Hit hitTest(Vec2 screen) const { return hitIn(layers_.front(), screen); }
    // Everything under a screen point that a press could go to in the layers
    // under the given one (all of them when it is not one), in the order input
    // tries them: from the topmost layer down, as far as a layer that takes
    // every press, and in each the way hitTest ranks them.
    std::vector<Hit> hitsBelow(const SceneTree& layer, Vec2 screen) const;
    // The screen rectangle (logical pixels) that answers a press on an
    // object's control, seen through the main camera of the layer that holds
    // it: its first collider's box, else the control's hit size, else its
    // picture. None when the object has no control, the control no area, or
    // no layer holds its tree.
    struct ScreenRect {
        Vec2 min, max;
    };
    std::optional<ScreenRect> controlScreenRect(const SceneObject& object) const;
    // The world point under the pointer at depth in front of the scene's main camera.
    Vec3 pointerWorld(float depth = 0) const { return pointerIn(layers_.front(), depth); }

    // Frame steps (see World::frame).
    void process();
    void deliverClicks();
    // Forgets a press held on the object or inside it (called when it is deactivated).
    void objectDeactivated(const SceneObject& object);
    // Forgets what is held (scene loads).
    void clear();

  private:
    struct Layer {
        SceneTree* tree;
        const Pictures* pictures;
        std::function<bool()> takesEveryPress;
        bool takesAll() const { return takesEveryPress && takesEveryPress(); }
    };
    Hit hitIn(const Layer& layer, Vec2 screen) const;
    std::vector<Hit> hitsIn(const Layer& layer, Vec2 screen) const;
    Vec3 pointerIn(const Layer& layer, float depth) const;
    // The layer a new press goes to, from the topmost down, and what it hits there.
    std::size_t routePress(Hit& hit) const;
    // Ends the held press with no release or click.
    void dropPress();

    std::vector<Layer> layers_;  // the scene's first, then each one drawn over the ones before
    std::size_t heldLayer_ = 0;  // the layer that owns the press held
    std::vector<PointerListener*> listeners_;
    Vec2 screenSize_{1280, 720};
    Vec2 pointer_{0, 0};
    bool down_ = false, wasDown_ = false;
    bool backHeld_ = false, backTaken_ = false;
    bool cursorVisible_ = true;
    Hit held_;
    bool pickedUp_ = false;  // the held object was picked up (listeners heard of it)
    std::vector<Ref<Button>> clicks_;
    std::vector<Ref<Button>> lockedClicks_;  // taps on controls that cannot be clicked
};

}  // namespace eng
