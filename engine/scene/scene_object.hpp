#pragma once
// SceneObject: a node of the scene tree with a transform and attached parts.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/part.hpp"

namespace eng {

class SceneTree;
class World;

class SceneObject : public Tracked {
  public:
    ~SceneObject() override;

    std::string name;
    std::string tag;

    SceneTree& tree() const { return *tree_; }
    // What its tree is hosted by (delayed calls, routines); throws when by none.
    BehaviourHost& host() const;
    // The World its tree is part of, for game code (which includes
    // engine/runtime/world.hpp); throws when the tree is in none.
    template <class W = World>
    W& world() const {
        return hostAs<W>(host());
    }

    // --- Activation -------------------------------------------------------
    bool activeSelf() const { return active_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Runs enable or disable hooks of the subtree at once (see SceneTree).
    void setActive(bool on);

    // --- Hierarchy --------------------------------------------------------
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // Child at index; throws std::out_of_range past the end.
    SceneObject& child(std::size_t index) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    // First direct child with that name, or nullptr.
    SceneObject* findChild(std::string_view childName) const;
    // Moves this object under newParent (nullptr: a root). With keepWorld the
    // world transform stays; otherwise the local one does.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    // Index among its siblings (or among the roots).
    std::size_t siblingIndex() const;
    // True once destroy() was requested for it or an ancestor; it goes at the end of the frame.
    bool isDestroyed() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o->destroyRequested_) return true;
        return false;
    }

    // --- Transform (world units, degrees) -----------------------------------
  private:
    // Declared here to share a cache line with the transform: a tween reads both every frame.
    SceneObject* parent_ = nullptr;

  public:
    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;  // world position
    void setPosition(Vec3 world);
    Quat rotation() const;  // world rotation
    void setRotation(const Quat& world);
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = quatFromEuler(degrees); }
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
    // Rotates about the object's own axes by the given degrees.
    void rotate(Vec3 degrees) { localRotation = localRotation * quatFromEuler(degrees); }
    Vec3 lossyScale() const;
    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    // --- Parts ------------------------------------------------------------
    // Adds a part. A behaviour added to an active object gets its creation and
    // enable hooks at once.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto part = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *part;
        attach(std::move(part));
        return ref;
    }
    // First part of type T (not destroyed), or nullptr.
    template <class T>
    T* get() const {
        for (auto& p : parts_)
            if (auto* t = dynamic_cast<T*>(p.get()); t && !p->destroyRequested()) return t;
        return nullptr;
    }
    // First part of type T in this object or its descendants, active ones only when activeOnly.
    template <class T>
    T* getInChildren(bool activeOnly = true) const {
        if (!activeOnly || activeInHierarchy())
            if (T* t = get<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->getInChildren<T>(activeOnly)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& p : parts_)
            if (auto* t = dynamic_cast<T*>(p.get()); t && !p->destroyRequested()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Part>>& parts() const { return parts_; }
    Part& attach(std::unique_ptr<Part> part);

    // Keeps this root object when the next scene loads.
    void keepAcrossLoads() { keepAcrossLoads_ = true; }
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

  private:
    friend class SceneTree;
    explicit SceneObject(SceneTree& tree) : tree_(&tree) {}

    SceneTree* tree_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Part>> parts_;
    bool active_ = true;
    bool destroyRequested_ = false;
    bool keepAcrossLoads_ = false;
};

}  // namespace eng
