#pragma once
// A part attached to a scene object: a behaviour, a collider, a sprite, a sound...
#include <string_view>

#include "engine/scene/behaviour_host.hpp"
#include "engine/scene/handle.hpp"

namespace eng {

class SceneObject;
class SceneTree;
class World;
template <class T>
class TypeBuilder;

class Part : public Tracked {
  public:
    ~Part() override = default;

    SceneObject& object() const { return *object_; }
    SceneTree& tree() const;
    // What its tree is hosted by (delayed calls, routines); throws when by none.
    BehaviourHost& host() const;
    // The World its tree is part of, for game code (which includes
    // engine/runtime/world.hpp); throws when the tree is in none.
    template <class W = World>
    W& world() const {
        return hostAs<W>(host());
    }

    // A disabled part keeps its data but takes no part in its service
    // (a disabled collider reports nothing, a disabled audio source is silent).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // True once destroy() was requested for this part; it goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }
    // True once destroy() was requested for this part, its object or an ancestor.
    bool isDestroyed() const;

    // Name of the part's kind, for messages ("Collider", "DoorController").
    virtual std::string_view kindName() const = 0;

    // Enabled, on an object active in the hierarchy, and not in a scene still being built.
    bool activeAndEnabled() const;

  protected:
    Part() = default;
    // Called when its enabled flag or its object's activity changes; by default
    // it calls onLiveChanged when activeAndEnabled() has changed.
    virtual void onEnabledChanged();
    // Called when activeAndEnabled() becomes true or false (an audio source's
    // play at start, a particle emitter's stop).
    virtual void onLiveChanged(bool live) {}

  private:
    friend class SceneObject;
    friend class SceneTree;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool destroyRequested_ = false;
    bool liveSeen_ = false;  // activeAndEnabled() as last seen, to notice when it changes
};

}  // namespace eng
