#pragma once
// The scene tree: the loaded objects and their parts, their lifecycle hooks
// (creation, enable, start, frame, disable), deferred destroys, scene builds,
// lookups by name and tag, and calls of methods by name. It owns no service:
// the runtime's World is a tree with the services and the frame order around
// it, and services that only need the tree take this.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/call_arg.hpp"
#include "engine/scene/method_calls.hpp"
#include "engine/scene/scene_object.hpp"

namespace eng {

class BehaviourHost;
class Camera;

class SceneTree : public MethodCalls {
  public:
    // host: what carries out its behaviours' delayed calls and routines (the
    // World this tree is part of, which Behaviour::world() gives), or none.
    explicit SceneTree(BehaviourHost* host = nullptr);
    ~SceneTree() override;
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    BehaviourHost* host() const { return host_; }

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
    // The first active object's enabled camera, in scene order; nullptr when none.
    Camera* mainCamera() const;

    // --- Calls by name --------------------------------------------------------
    bool call(Behaviour& behaviour, std::string_view method, const CallArg& arg = {}) override;
    void sendMessage(SceneObject& object, std::string_view method,
                     const CallArg& arg = {}) override;

    // --- Frame steps (the World runs them in its frame order) -----------------
    // Start hooks of live behaviours not yet started, then frame hooks, in scene order.
    void runFrameHooks();
    // Destroys requested during the frame take effect (disable hooks first).
    void flushDestroys();

    // --- Scene building (used by the scene manager and loaders) --------------
    // While building, new objects and parts get no hooks.
    bool building() const { return building_; }
    void beginBuild();
    // Ends a build: with keep, drops the previous scene's objects (but those kept
    // across loads) and runs the new objects' hooks; without, drops what was built.
    void endBuild(bool keep);
    // Builds kept so far: it changes each time a new scene takes over the tree.
    std::uint64_t scenesBuilt() const { return scenesBuilt_; }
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

  protected:
    // What services that keep state about objects follow; nothing by default.
    // An object went inactive (before its disable hooks).
    virtual void objectDeactivated(const SceneObject& object) {}
    // Objects or parts were freed at the end of a frame.
    virtual void destroysFlushed() {}
    // The previous scene was freed by a scene switch.
    virtual void sceneUnloaded() {}

  private:
    friend class SceneObject;
    void activateSubtree(SceneObject& object);
    void deactivateSubtree(SceneObject& object);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    // Behaviour::receivesHooks, without walking the tree while no object is to be destroyed.
    bool runsHooks(const Behaviour& b) const {
        return b.live_ && !b.destroyRequested_ &&
               (destroyObjects_.empty() || !b.object().isDestroyed());
    }
    // Drops the loaded scene but the objects kept across loads (disable hooks first).
    void unloadScene();
    void rebuildOrder();
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    BehaviourHost* host_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Part>> destroyParts_;
    std::vector<Ref<Behaviour>> order_;  // behaviours in scene order, rebuilt when the tree changes
    std::uint64_t structureVersion_ = 1;
    std::uint64_t scenesBuilt_ = 0;
    std::uint64_t orderVersion_ = 0;
    bool startsPending_ = false;  // a behaviour went live that has not started yet
    bool building_ = false;
    std::size_t buildFirstRoot_ = 0;
};

}  // namespace eng
