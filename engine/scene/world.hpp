#pragma once
// The world: the loaded scene tree and every engine service, stepped one
// frame at a time. The order of a frame (World::frame):
//   1. a scene load requested during the previous frame happens
//   2. physics: the fixed steps the scaled frame time has accumulated
//   3. pointer hooks (press, drag, release) and the back key's state
//   4. start hooks of behaviours not yet started, then frame hooks, in scene order
//   5. clicks of controls pressed and released this frame
//   6. delayed calls that are due, then routines whose wait has ended
//   7. tweens advance and send completions; then frame systems (particles,
//      animation, audio)
//   8. destroys requested during the frame take effect (disable hooks first)
// Drawing is the presentation's, after frame() returns.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/platform/platform.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/call_arg.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/schedule/scheduler.hpp"
#include "engine/tween/tween_service.hpp"

namespace eng {

class Camera;
class SettingsStore;

// A service stepped once per frame after the tweens (particles, animation, audio).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void update(World& world) = 0;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock clock;
    Platform platform;
    Scheduler scheduler{*this};
    TweenService tweens{*this};
    Physics physics{*this};
    Input input{*this};
    SceneManager scenes{*this};
    SettingsStore* settings = nullptr;  // set by the app; tests may leave it empty
    bool audioPaused = false;           // the global audio pause: silences every source

    // --- Objects ------------------------------------------------------------
    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Deferred to the end of the frame; until then the object can still be read.
    void destroy(SceneObject& object);
    void destroy(Part& part);

    // First active object with that name (or tag), in scene order; nullptr when none.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // First object with that name, active ones first; nullptr when none.
    SceneObject* findAny(std::string_view name) const;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // Calls f on every object in scene order (depth first, file order).
    void forEachObject(const std::function<void(SceneObject&)>& f) const;
    Camera* mainCamera() const;

    // --- Frame --------------------------------------------------------------
    void frame(float realSeconds);
    void addSystem(FrameSystem& system) { systems_.push_back(&system); }
    void removeSystem(FrameSystem& system);

    // --- Calls by name and fault containment -------------------------------
    // Calls a registered method; false when the behaviour's type has none of that name.
    bool call(Behaviour& behaviour, std::string_view method, const CallArg& arg = {});
    // Calls the method on every behaviour of the object that has it; others are skipped silently.
    void sendMessage(SceneObject& object, std::string_view method, const CallArg& arg = {});
    // Runs f; a fault it throws is logged as "fault in Kind.member: what" and swallowed.
    template <class F>
    void guarded(const Part* who, std::string_view member, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportFault(who, member, e.what());
        } catch (...) {
            reportFault(who, member, "unknown fault");
        }
    }
    void reportFault(const Part* who, std::string_view member, std::string_view what);

    // --- Scene building (used by the scene manager and loaders) --------------
    // While building, new objects and parts get no hooks.
    bool building() const { return building_; }
    void beginBuild();
    // Ends a build: with keep, drops the previous scene's objects (but those kept
    // across loads) and runs the new objects' hooks; without, drops what was built.
    void endBuild(bool keep);
    // Drops every object, with no hooks (end of a run, tests).
    void clearAll();

    // --- Lifecycle, called by SceneObject and Behaviour ----------------------
    void activationChanged(SceneObject& object, bool nowActive);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void partAttached(Part& part);
    // Objects or parts were added, removed or moved in the tree. Indexes built
    // from the tree (the order of behaviours, the physics colliders) compare
    // the version they were built at.
    void structureChanged() { ++structureVersion_; }
    std::uint64_t structureVersion() const { return structureVersion_; }

private:
    friend class SceneObject;
    void activateSubtree(SceneObject& object);
    void deactivateSubtree(SceneObject& object);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void runFrameHooks();
    // Behaviour::receivesHooks, without walking the tree while no object is to be destroyed.
    bool runsHooks(const Behaviour& b) const {
        return b.live_ && !b.destroyRequested_ && (destroyObjects_.empty() || !b.object().isDestroyed());
    }
    void flushDestroys();
    // Drops the loaded scene but the objects kept across loads (disable hooks first).
    void unloadScene();
    void rebuildOrder();
    void removeRoot(SceneObject& object);
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Part>> destroyParts_;
    std::vector<FrameSystem*> systems_;
    std::vector<Ref<Behaviour>> order_;  // behaviours in scene order, rebuilt when the tree changes
    std::uint64_t structureVersion_ = 1;
    std::uint64_t orderVersion_ = 0;
    bool startsPending_ = false;  // a behaviour went live that has not started yet
    bool building_ = false;
    std::size_t buildFirstRoot_ = 0;
};

}  // namespace eng
