#pragma once
// UI controls: buttons that call bindings when clicked, and sliders.
// A control is hit through its object's collider when it has one (a disabled
// collider makes it unpressable), else through its own hit size.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class SceneObject;

class Button : public Part {
  public:
    bool interactable = true;
    Vec2 hitSize{0, 0};  // world units; zero: the object's sprite size
    // While it cannot be clicked (not interactable, or its object's collider off)
    // the button and everything on its children is drawn greyed, and this
    // picture (a padlock) over the button's own, offset from its centre; empty:
    // greyed only.
    std::string lockedSprite;
    Vec2 lockedSize{1, 1};  // world units, before the object's scale
    Vec2 lockedOffset{0, 0};
    // Added to lockedOffset while drawn: moved by whatever answers a tap on the
    // locked control (a padlock that shakes).
    Vec2 lockedShift{0, 0};
    std::vector<Binding> onClick;
    // Run when a press and release land on it while it cannot be clicked, so a
    // locked control answers a tap too.
    std::vector<Binding> onLockedClick;

    // Adds a listener called after the bindings, in order.
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Runs the bindings, then the listeners (what a press and release does).
    void click();
    // Runs the locked bindings (a press and release while it cannot be clicked).
    void lockedClick();
    // Whether a press is down on it now (drawn darker).
    bool pressed = false;

    std::string_view kindName() const override { return "Button"; }
    static void describe(TypeBuilder<Button>& t);

  private:
    void run(const std::vector<Binding>& bindings, std::string_view what);

    std::vector<std::function<void()>> listeners_;
};

class Slider : public Part {
  public:
    float minValue = 0, maxValue = 1;
    float value = 0;
    Vec2 size{3, 0.4f};  // world units of the track
    void setValue(float v);
    std::string_view kindName() const override { return "Slider"; }
    static void describe(TypeBuilder<Slider>& t);
};

}  // namespace eng
