#include "engine/scene/scene_tree.hpp"

#include <algorithm>

#include "engine/scene/camera.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

SceneTree::SceneTree(BehaviourHost* host) : host_(host) {}

SceneTree::~SceneTree() { clearAll(); }

// --- Objects ------------------------------------------------------------------

SceneObject& SceneTree::create(std::string name, SceneObject* parent) {
    // Plain new, because the constructor is private and make_unique could not reach it.
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this));
    object->name = std::move(name);
    SceneObject& ref = *object;
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    structureChanged();
    return ref;
}

// The flag takes effect at once, so isDestroyed is true for the whole subtree while the object
// itself stays until flushDestroys. A repeated request is ignored, which keeps each object in the
// queue once.
void SceneTree::destroy(SceneObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyObjects_.push_back(object);
}

void SceneTree::destroy(Part& part) {
    if (part.destroyRequested_) return;
    part.destroyRequested_ = true;
    destroyParts_.push_back(part);
}

namespace {
// Depth first, a parent before its children. With activeOnly an inactive object hides its whole
// subtree, so starting from the roots, testing activeSelf is enough to find only objects active in
// the hierarchy.
template <class Pred>
SceneObject* findFirst(const std::vector<std::unique_ptr<SceneObject>>& list, Pred& pred,
                       bool activeOnly) {
    for (auto& o : list) {
        if (activeOnly && !o->activeSelf()) continue;
        if (pred(*o)) return o.get();
        if (SceneObject* found = findFirst(o->children(), pred, activeOnly)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* SceneTree::find(std::string_view name) const {
    auto pred = [&](const SceneObject& o) { return o.name == name; };
    return findFirst(roots_, pred, true);
}

SceneObject* SceneTree::findWithTag(std::string_view tag) const {
    auto pred = [&](const SceneObject& o) { return o.tag == tag; };
    return findFirst(roots_, pred, true);
}

std::vector<SceneObject*> SceneTree::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject([&](SceneObject& o) {
        // The walk also visits inactive subtrees, hence the full hierarchy test.
        if (o.tag == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

// Two passes, so an active match wins over an inactive one that stands earlier in the tree.
SceneObject* SceneTree::findAny(std::string_view name) const {
    if (SceneObject* o = find(name)) return o;
    auto pred = [&](const SceneObject& o) { return o.name == name; };
    return findFirst(roots_, pred, false);
}

void SceneTree::forEachObject(const std::function<void(SceneObject&)>& f) const {
    std::function<void(const std::vector<std::unique_ptr<SceneObject>>&)> walk =
        [&](const std::vector<std::unique_ptr<SceneObject>>& list) {
            // Goes by index and reads the size again each time, so f may append objects to the
            // list being walked; those are visited as well.
            for (std::size_t i = 0; i < list.size(); ++i) {
                f(*list[i]);
                walk(list[i]->children());
            }
        };
    walk(roots_);
}

Camera* SceneTree::mainCamera() const {
    Camera* found = nullptr;
    // The search returns objects, so the predicate puts the camera aside in found and stops at the
    // first object that has an enabled one.
    auto pred = [&](const SceneObject& o) {
        if (Camera* c = o.get<Camera>(); c && c->enabled()) found = c;
        return found != nullptr;
    };
    findFirst(roots_, pred, true);
    return found;
}

// --- Frame steps --------------------------------------------------------------

void SceneTree::runFrameHooks() {
    // The order is rebuilt only here, so it stands still while the hooks run:
    // behaviours added meanwhile are not in it and start in the next frame.
    if (orderVersion_ != structureVersion_) rebuildOrder();
    if (startsPending_) {
        startsPending_ = false;
        for (std::size_t i = 0; i < order_.size(); ++i) {
            Behaviour* b = order_[i].get();
            if (!b || b->started_ || !runsHooks(*b)) continue;
            b->started_ = true;
            guarded(b, "onStart", [b] { b->onStart(); });
        }
    }
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Behaviour* b = order_[i].get();
        if (b && b->started_ && runsHooks(*b)) guarded(b, "onFrame", [b] { b->onFrame(); });
    }
}

// Tree order, and within an object the order of attachment. Disabled and inactive behaviours are
// listed too, as runsHooks is asked at each call; switching one on therefore needs no rebuild.
void SceneTree::rebuildOrder() {
    order_.clear();
    forEachObject([&](SceneObject& o) {
        for (auto& p : o.parts())
            if (auto* b = dynamic_cast<Behaviour*>(p.get())) order_.emplace_back(*b);
    });
    orderVersion_ = structureVersion_;
}

void SceneTree::flushDestroys() {
    // Parts first, then objects; a destroy requested by a disable hook here waits for the next
    // frame.
    auto parts = std::move(destroyParts_);
    destroyParts_.clear();
    for (auto& ref : parts) {
        Part* p = ref.get();
        if (!p) continue;
        // Runs while the part is still attached, so its hook can reach the object and the other
        // parts.
        if (auto* b = dynamic_cast<Behaviour*>(p)) disableBehaviour(*b);
        auto& list = p->object_->parts_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](auto& u) { return u.get() == p; }),
                   list.end());
        structureChanged();
    }
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objects) {
        SceneObject* o = ref.get();
        // Empty when an ancestor queued earlier was removed in this loop and took the object with
        // it.
        if (!o) continue;
        if (o->activeInHierarchy()) deactivateSubtree(*o);
        detach(*o).reset();
        structureChanged();
    }
    // The local lists keep their entries, so this holds whenever something was queued, even if it
    // had already gone.
    if (!parts.empty() || !objects.empty()) destroysFlushed();
}

// The object must be in the list its parent_ points to, as the search result is used unchecked.
// parent_ is left unchanged; the caller sets a new one or lets the object go.
std::unique_ptr<SceneObject> SceneTree::detach(SceneObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& u) { return u.get() == &object; });
    std::unique_ptr<SceneObject> out = std::move(*it);
    list.erase(it);
    structureChanged();
    return out;
}

// --- Calls by name ------------------------------------------------------------

bool SceneTree::call(Behaviour& behaviour, std::string_view method, const CallArg& arg) {
    // typeid of the reference gives the object's actual class, so a behaviour is looked up under
    // its own type and not under Behaviour.
    const TypeInfo* type = registry().find(std::type_index(typeid(behaviour)));
    const MethodInfo* m = type ? type->method(method) : nullptr;
    if (!m) return false;
    guarded(&behaviour, method, [&] { m->call(behaviour, arg); });
    return true;
}

// Behaviours without the method are passed over. The Refs guard against ones that go away during
// an earlier call.
void SceneTree::sendMessage(SceneObject& object, std::string_view method, const CallArg& arg) {
    for (auto& ref : behavioursOf(object))
        if (Behaviour* b = ref.get()) call(*b, method, arg);
}

// --- Lifecycle ----------------------------------------------------------------

void SceneTree::enableBehaviour(Behaviour& b) {
    if (b.live_ || b.isDestroyed()) return;
    // The creation hook belongs to the object's first activation, enabled or not.
    if (!b.created_) {
        b.created_ = true;
        Ref<Behaviour> ref(b);
        guarded(&b, "onCreate", [&] { b.onCreate(); });
        if (!ref || !b.object().activeInHierarchy() || b.isDestroyed()) return;
    }
    if (!b.enabled()) return;
    b.live_ = true;
    if (!b.started_) startsPending_ = true;
    guarded(&b, "onEnable", [&] { b.onEnable(); });
}

// Acts only on a live behaviour, so one that never got onEnable gets no onDisable. Clearing live_
// first keeps a nested call from running the hook twice.
void SceneTree::disableBehaviour(Behaviour& b) {
    if (!b.live_) return;
    b.live_ = false;
    guarded(&b, "onDisable", [&] { b.onDisable(); });
}

void SceneTree::activateSubtree(SceneObject& object) {
    // Object by object: each object's parts, then its active children.
    Ref<SceneObject> self(object);
    // Copied, because hooks may attach parts and so move the vector's storage. Parts attached
    // meanwhile are handled by partAttached.
    std::vector<Ref<Part>> parts(object.parts_.begin(), object.parts_.end());
    for (auto& ref : parts) {
        Part* p = ref.get();
        if (!p || !self || !object.activeInHierarchy()) return;
        if (auto* b = dynamic_cast<Behaviour*>(p))
            enableBehaviour(*b);
        else
            p->onEnabledChanged();
    }
    std::vector<Ref<SceneObject>> children(object.children_.begin(), object.children_.end());
    // A child switched off itself is left out with its subtree; it gets its hooks when its own
    // setActive turns it on.
    for (auto& ref : children)
        if (SceneObject* c = ref.get(); c && c->active_ && c->activeInHierarchy())
            activateSubtree(*c);
}

void SceneTree::deactivateSubtree(SceneObject& object) {
    std::vector<Ref<Part>> parts(object.parts_.begin(), object.parts_.end());
    for (auto& ref : parts) {
        Part* p = ref.get();
        if (!p) continue;
        if (auto* b = dynamic_cast<Behaviour*>(p))
            disableBehaviour(*b);
        else
            p->onEnabledChanged();
    }
    std::vector<Ref<SceneObject>> children(object.children_.begin(), object.children_.end());
    // Tests the child's own flag: after setActive(false) on an ancestor, activeInHierarchy is
    // already false for the whole subtree and would skip everything.
    for (auto& ref : children)
        if (SceneObject* c = ref.get(); c && c->active_) deactivateSubtree(*c);
}

void SceneTree::activationChanged(SceneObject& object, bool nowActive) {
    // While building, only the flags change; endBuild activates the finished scene as a whole.
    if (building_) return;
    if (nowActive) {
        activateSubtree(object);
    } else {
        objectDeactivated(object);
        deactivateSubtree(object);
    }
}

void SceneTree::behaviourEnabledChanged(Behaviour& b) {
    // Under an inactive object just the flag is kept, and activateSubtree reads it later.
    if (building_ || !b.object().activeInHierarchy()) return;
    if (b.enabled())
        enableBehaviour(b);
    else
        disableBehaviour(b);
}

void SceneTree::partAttached(Part& part) {
    structureChanged();
    if (building_ || !part.object().activeInHierarchy()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&part))
        enableBehaviour(*b);
    else
        part.onEnabledChanged();
}

// --- Scene building -----------------------------------------------------------

void SceneTree::beginBuild() {
    building_ = true;
    // Marks where the new scene begins: with 3 roots present, those built now start at index 3.
    buildFirstRoot_ = roots_.size();
}

void SceneTree::endBuild(bool keep) {
    building_ = false;
    // Taken out of roots_, so the old scene's disable hooks cannot find the new objects. If the
    // build is refused, they are destroyed with this list on return.
    std::vector<std::unique_ptr<SceneObject>> built(
        std::make_move_iterator(roots_.begin() + buildFirstRoot_),
        std::make_move_iterator(roots_.end()));
    // Drops the null entries the move left behind.
    roots_.resize(buildFirstRoot_);
    structureChanged();
    if (!keep) return;
    ++scenesBuilt_;
    unloadScene();
    // Read after the unload: if 1 of 3 old roots was kept, the new ones start at index 1.
    std::size_t first = roots_.size();
    for (auto& o : built) roots_.push_back(std::move(o));
    structureChanged();
    // Hooks of the new scene, object by object in file order.
    std::vector<Ref<SceneObject>> fresh;
    // Only the built roots are listed; hooks may add or remove roots while the list is worked
    // through.
    for (std::size_t i = first; i < roots_.size(); ++i) fresh.push_back(*roots_[i]);
    for (auto& ref : fresh)
        if (SceneObject* o = ref.get(); o && o->activeInHierarchy()) activateSubtree(*o);
}

void SceneTree::unloadScene() {
    // Disable hooks first, while the whole old scene can still be looked at.
    std::vector<Ref<SceneObject>> old(roots_.begin(), roots_.end());
    // The keep flag counts on roots only; set on a child, it does not save it from going with its
    // root.
    for (auto& ref : old)
        if (SceneObject* o = ref.get(); o && !o->keepAcrossLoads_ && o->activeInHierarchy())
            deactivateSubtree(*o);
    // Then the objects, with any those hooks made; survivors keep their pending destroys.
    std::erase_if(roots_,
                  [](const std::unique_ptr<SceneObject>& o) { return !o->keepAcrossLoads_; });
    // Entries whose object or part has just gone with the old scene are removed from the queues.
    std::erase_if(destroyObjects_, [](const Ref<SceneObject>& r) { return r.empty(); });
    std::erase_if(destroyParts_, [](const Ref<Part>& r) { return r.empty(); });
    sceneUnloaded();
}

// Drops everything at once without running disable hooks, unlike unloadScene, and takes kept
// objects too.
void SceneTree::clearAll() {
    building_ = false;
    roots_.clear();
    destroyObjects_.clear();
    destroyParts_.clear();
    order_.clear();
    structureChanged();
}

}  // namespace eng
