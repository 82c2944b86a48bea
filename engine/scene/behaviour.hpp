#pragma once
// Behaviour: game code attached to a scene object and driven through hooks.
// Hooks run only while the object is active in the hierarchy; the order of a
// frame is written down once, in World::frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/call_arg.hpp"
#include "engine/scene/part.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

class Collider;
class Collider2D;
class TimedRoutine;

class Behaviour : public Part {
  public:
    // Hooks. A fault thrown from any of them is logged and the frame goes on.
    virtual void onCreate() {}   // once, the first time the object is active
    virtual void onEnable() {}   // each time it becomes active (and enabled)
    virtual void onStart() {}    // once, before its first frame hook
    virtual void onFrame() {}    // every rendered frame
    virtual void onDisable() {}  // each time it stops being active
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerEnter2D(Collider2D& other) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}
    // True for a behaviour that moves its object with the pointer while it is
    // held (a drag): pressing such an object picks it up (its pick-up sound
    // plays); an object that nothing moves is only pressed.
    virtual bool movesWithPointer() const { return false; }

    // The registered class name ("DoorController"); the C++ name when unregistered.
    std::string_view kindName() const override;

    // True between its enable hook and its disable hook.
    bool isLive() const { return live_; }
    // Live and not being destroyed: the engine still calls its hooks. (A behaviour
    // being destroyed gets only its disable hook, at the end of the frame.)
    bool receivesHooks() const { return live_ && !destroyRequested() && !object().isDestroyed(); }
    bool started() const { return started_; }

    // --- Services for behaviour code ------------------------------------
    // These ask the tree's host (behaviour_host.hpp): the World's scheduler.
    // Calls the named method of this behaviour after delaySeconds of game time.
    void callLater(std::string method, float delaySeconds);
    // The same, then again every periodSeconds.
    void callRepeating(std::string method, float delaySeconds, float periodSeconds);
    // Drops every pending delayed call of this behaviour.
    void cancelCalls();
    // Starts a routine owned by this behaviour; it runs to its first wait at once.
    void startRoutine(TimedRoutine routine);
    void stopAllRoutines();

  private:
    friend class SceneTree;
    void onEnabledChanged() override;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
};

// The behaviours of an object, as handles: a hook that one of them runs may
// remove the others.
std::vector<Ref<Behaviour>> behavioursOf(const SceneObject& object);

}  // namespace eng
