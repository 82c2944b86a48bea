#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/scene_tree.hpp"

namespace eng {

SceneTree& Part::tree() const { return object_->tree(); }

BehaviourHost& Part::host() const { return object_->host(); }

BehaviourHost& SceneObject::host() const {
    if (!tree_->host())
        throw std::logic_error("\"" + name + "\" is in a scene tree outside any world");
    return *tree_->host();
}

bool Part::activeAndEnabled() const {
    return enabled_ && !tree().building() && object_->activeInHierarchy();
}

// Reports only real changes: liveSeen_ holds the state last passed to onLiveChanged. While a scene
// is being built activeAndEnabled is false, so enabling a part then reports nothing.
void Part::onEnabledChanged() {
    bool now = activeAndEnabled();
    if (now == liveSeen_) return;
    liveSeen_ = now;
    onLiveChanged(now);
}

bool Part::isDestroyed() const { return destroyRequested_ || object_->isDestroyed(); }

void Part::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    onEnabledChanged();
}

SceneObject::~SceneObject() {
    // Children first, then parts, so no part outlives what it may point at in its destructor.
    children_.clear();
    parts_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool on) {
    if (active_ == on) return;
    // Compared before and after, because under an inactive ancestor both are false and switching
    // this object must run no hooks.
    bool before = activeInHierarchy();
    active_ = on;
    bool after = activeInHierarchy();
    if (before != after) tree_->activationChanged(*this, after);
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("child index " + std::to_string(index) + " of \"" + name +
                                "\" (has " + std::to_string(children_.size()) + ")");
    return *children_[index];
}

SceneObject* SceneObject::findChild(std::string_view childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : tree_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

Mat4 SceneObject::localMatrix() const {
    // Scale applies first, then rotation, then translation: with scale 2 and position (5, 0, 0),
    // the local point (1, 0, 0) lands at (7, 0, 0) when unrotated.
    Mat4 m = glm::translate(Mat4(1), localPosition);
    m *= glm::mat4_cast(localRotation);
    m = glm::scale(m, localScale);
    return m;
}

Mat4 SceneObject::localToWorld() const {
    Mat4 m = localMatrix();
    for (const SceneObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 SceneObject::position() const {
    if (!parent_) return localPosition;
    return Vec3(parent_->localToWorld() * Vec4(localPosition, 1));
}

// With an unrotated parent at x = 10 and scale 2, world x = 16 is stored as local 3. The parent's
// matrix must be invertible, so no ancestor may have a zero scale.
void SceneObject::setPosition(Vec3 world) {
    localPosition = parent_ ? Vec3(parent_->worldToLocal() * Vec4(world, 1)) : world;
}

Quat SceneObject::rotation() const {
    Quat q = localRotation;
    for (const SceneObject* p = parent_; p; p = p->parent_) q = p->localRotation * q;
    return q;
}

void SceneObject::setRotation(const Quat& world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

// A product per axis that ignores rotation, so it is only approximate when a rotated object sits
// under a parent scaled unevenly.
Vec3 SceneObject::lossyScale() const {
    Vec3 s = localScale;
    for (const SceneObject* p = parent_; p; p = p->parent_) s *= p->localScale;
    return s;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Checked before anything changes, so the tree is intact after the throw. Passing the object
    // itself is caught too.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this)
            throw std::invalid_argument("cannot make \"" + name +
                                        "\" a child of its own descendant");
    // These depend on the current parents and must be read before the move.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool before = activeInHierarchy();

    // detach finds the owning list through parent_, so it has to come before parent_ is
    // overwritten. Until the push below, self is the only owner.
    std::unique_ptr<SceneObject> self = tree_->detach(*this);
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        tree_->roots_.push_back(std::move(self));

    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1);
        localScale = worldScale / ps;
    }
    tree_->structureChanged();
    bool after = activeInHierarchy();
    if (before != after) tree_->activationChanged(*this, after);
}

Part& SceneObject::attach(std::unique_ptr<Part> part) {
    // Must be set before partAttached, which reads the part's object and may run its hooks at
    // once.
    part->object_ = this;
    Part& ref = *part;
    parts_.push_back(std::move(part));
    tree_->partAttached(ref);
    return ref;
}

}  // namespace eng
