#include "engine/input/input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

namespace {

// The area of a control without a collider, centred on its object: its hit
// size, else the size of its picture.
std::optional<Vec2> controlSize(const SceneObject& o, Vec2 hitSize, const Pictures* pictures) {
    if (hitSize.x > 0 && hitSize.y > 0) return hitSize;
    return pictures ? pictures->sizeOf(o) : std::nullopt;
}

bool insideControlRect(const SceneObject& o, Vec2 hitSize, const Pictures* pictures, Vec2 p) {
    std::optional<Vec2> size = controlSize(o, hitSize, pictures);
    if (!size) return false;
    Vec4 local = o.worldToLocal() * Vec4(p.x, p.y, o.position().z, 1);
    return std::abs(local.x) <= size->x * 0.5f && std::abs(local.y) <= size->y * 0.5f;
}

// A collider's box in its object's space: centre and size.
std::pair<Vec2, Vec2> localBox(const Collider& c) {
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c))
        return {circle->offset, Vec2(circle->radius * 2)};
    if (auto* box = dynamic_cast<const Collider2D*>(&c)) return {box->offset, box->size};
    auto& box = static_cast<const Collider3D&>(c);
    return {Vec2(box.center), Vec2(box.size)};
}

// Ranking of what lies under the pointer: controls before colliders, solid
// colliders before trigger volumes, then the higher sorting order, then the nearer.
struct Candidate {
    Input::Hit hit;
    int kind;  // 2 control, 1 solid collider, 0 trigger
    int order;
    float depth;
    bool beats(const Candidate& o) const {
        if (kind != o.kind) return kind > o.kind;
        if (order != o.order) return order > o.order;
        return depth < o.depth;
    }
};

}  // namespace

void Input::addLayer(SceneTree& tree, const Pictures* pictures,
                     std::function<bool()> takesEveryPress) {
    layers_.push_back({&tree, pictures, std::move(takesEveryPress)});
}

void Input::removeLayer(const SceneTree& tree) {
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        if (layers_[i].tree != &tree) continue;
        if (heldLayer_ == i) dropPress();
        if (heldLayer_ > i) --heldLayer_;
        layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

Vec3 Input::pointerIn(const Layer& layer, float depth) const {
    Camera* cam = layer.tree->mainCamera();
    if (!cam) return {pointer_.x, pointer_.y, depth};
    return cam->screenToWorld({pointer_.x, pointer_.y, depth}, screenSize_);
}

std::size_t Input::routePress(Hit& hit) const {
    for (std::size_t i = layers_.size(); i-- > 1;) {
        hit = hitIn(layers_[i], pointer_);
        if (hit.object || layers_[i].takesAll()) return i;
    }
    hit = hitIn(layers_.front(), pointer_);
    return 0;
}

std::vector<Input::Hit> Input::hitsBelow(const SceneTree& layer, Vec2 screen) const {
    std::vector<Hit> hits;
    std::size_t top = layers_.size();
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].tree == &layer) top = i;
    for (std::size_t i = top; i-- > 0;) {
        std::vector<Hit> here = hitsIn(layers_[i], screen);
        hits.insert(hits.end(), here.begin(), here.end());
        if (i > 0 && layers_[i].takesAll()) break;  // nothing under it is reached
    }
    return hits;
}

Input::Hit Input::hitIn(const Layer& layer, Vec2 screen) const {
    std::vector<Hit> hits = hitsIn(layer, screen);
    return hits.empty() ? Hit{} : std::move(hits.front());
}

std::vector<Input::Hit> Input::hitsIn(const Layer& layer, Vec2 screen) const {
    const SceneTree& tree = *layer.tree;
    const Pictures* pictures = layer.pictures;
    Camera* cam = tree.mainCamera();
    if (!cam) return {};
    Vec3 w = cam->screenToWorld({screen.x, screen.y, 0}, screenSize_);
    Vec2 p{w.x, w.y};
    Vec3 camPos = cam->object().position();
    std::vector<Candidate> found;
    auto orderOf = [&](const SceneObject& o) { return pictures ? pictures->orderOf(o) : 0; };
    tree.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.isDestroyed()) return;
        // The first enabled collider under the pointer; any of them will do.
        Collider* collider = nullptr;
        bool hasCollider = false;
        for (Collider* c : o.getAll<Collider>()) {
            hasCollider = true;
            if (c->enabled() && c->containsPoint(p)) {
                collider = c;
                break;
            }
        }
        float depth = std::abs(o.position().z - camPos.z);
        auto* button = o.get<Button>();
        auto* slider = o.get<Slider>();
        if ((button && button->enabled()) || (slider && slider->enabled())) {
            // A control with a collider is pressed through it; a disabled one makes it unpressable.
            bool inside =
                hasCollider
                    ? collider != nullptr
                    : insideControlRect(o, button ? button->hitSize : slider->size, pictures, p);
            if (inside) {
                Hit h{o, collider, button, slider};
                found.push_back({h, 2, orderOf(o), depth});
                return;
            }
        }
        if (collider)
            found.push_back(
                {{o, collider, nullptr, nullptr}, collider->isTrigger ? 0 : 1, orderOf(o), depth});
    });
    // Ranked by insertion, as few lie under one point: on a full tie the
    // earlier in scene order stays in front.
    std::vector<Hit> hits;
    std::vector<const Candidate*> ranked;
    for (const Candidate& c : found) {
        auto at = ranked.begin();
        while (at != ranked.end() && !c.beats(**at)) ++at;
        ranked.insert(at, &c);
    }
    for (const Candidate* c : ranked) hits.push_back(c->hit);
    return hits;
}

std::optional<Input::ScreenRect> Input::controlScreenRect(const SceneObject& o) const {
    // The object is seen through the camera of the layer that holds it.
    auto layer = std::find_if(layers_.begin(), layers_.end(),
                              [&](const Layer& l) { return l.tree == &o.tree(); });
    if (layer == layers_.end()) return std::nullopt;
    Camera* cam = layer->tree->mainCamera();
    auto* button = o.get<Button>();
    auto* slider = o.get<Slider>();
    if (!cam || (!button && !slider)) return std::nullopt;
    std::pair<Vec2, Vec2> box;
    auto colliders = o.getAll<Collider>();
    if (!colliders.empty()) {
        box = localBox(*colliders.front());
    } else if (auto size =
                   controlSize(o, button ? button->hitSize : slider->size, layer->pictures)) {
        box = {Vec2(0), *size};
    } else {
        return std::nullopt;
    }
    Mat4 toWorld = o.localToWorld();
    std::optional<ScreenRect> rect;
    for (Vec2 corner : {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f)}) {
        Vec2 local = box.first + corner * box.second;
        Vec4 world = toWorld * Vec4(local, 0, 1);
        Vec3 screen = cam->worldToScreen(Vec3(world), screenSize_);
        Vec2 p(screen.x, screen.y);
        rect = rect ? ScreenRect{glm::min(rect->min, p), glm::max(rect->max, p)} : ScreenRect{p, p};
    }
    return rect;
}

bool canBeClicked(const Button& button) {
    if (!button.enabled() || !button.interactable) return false;
    auto colliders = button.object().getAll<Collider>();
    // any_of is false for an empty list, so a button without colliders needs its own test.
    return colliders.empty() || std::any_of(colliders.begin(), colliders.end(),
                                            [](const Collider* c) { return c->enabled(); });
}

namespace {
template <class F>
void toBehaviours(SceneObject& o, F&& f) {
    // Each reference is looked up just before its call, so a behaviour that has gone by then is
    // skipped.
    for (auto& ref : behavioursOf(o))
        if (Behaviour* b = ref.get(); b && b->receivesHooks()) f(*b);
}

bool isMovedWithPointer(SceneObject& o) {
    bool moved = false;
    toBehaviours(o, [&](Behaviour& b) { moved = moved || b.movesWithPointer(); });
    return moved;
}
}  // namespace

SceneObject* Input::pickedUp() const { return pickedUp_ ? held_.object.get() : nullptr; }

void Input::removeListener(PointerListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void Input::process() {
    bool pressed = down_ && !wasDown_;
    bool released = !down_ && wasDown_;
    wasDown_ = down_;
    for (std::size_t i = heldLayer_ + 1; i < layers_.size(); ++i)
        if (layers_[i].takesAll()) dropPress();

    if (pressed) {
        heldLayer_ = routePress(held_);
        if (Button* b = held_.button.get()) b->pressed = true;
        SceneObject* o = held_.object.get();
        pickedUp_ = o && held_.collider && !held_.button && isMovedWithPointer(*o);
        if (pickedUp_)
            for (PointerListener* l : listeners_) l->objectPressed(*o);
        if (SceneObject* o = held_.object.get(); o && held_.collider)
            toBehaviours(*o, [&](Behaviour& b) {
                guarded(&b, "onPointerDown", [&] { b.onPointerDown(); });
            });
    } else if (down_) {
        if (SceneObject* o = held_.object.get(); o && held_.collider && o->activeInHierarchy())
            toBehaviours(*o, [&](Behaviour& b) {
                guarded(&b, "onPointerDrag", [&] { b.onPointerDrag(); });
            });
    }
    if (Slider* s = held_.slider.get(); s && down_) {
        SceneObject& o = s->object();
        Vec4 local = o.worldToLocal() * Vec4(pointerIn(layers_[heldLayer_], 0), 1);
        float t = s->size.x > 0 ? local.x / s->size.x + 0.5f : 0;
        s->setValue(s->minValue + (s->maxValue - s->minValue) * t);
    }
    if (released) {
        SceneObject* o = held_.object.get();
        if (o && pickedUp_)
            for (PointerListener* l : listeners_) l->objectReleased(*o);
        if (o && held_.collider && o->activeInHierarchy())
            toBehaviours(
                *o, [&](Behaviour& b) { guarded(&b, "onPointerUp", [&] { b.onPointerUp(); }); });
        if (Button* b = held_.button.get()) {
            b->pressed = false;
            Hit now = hitIn(layers_[heldLayer_], pointer_);
            if (now.button.get() == b && b->object().activeInHierarchy())
                (canBeClicked(*b) ? clicks_ : lockedClicks_).push_back(b);
        }
        held_ = {};
        pickedUp_ = false;
        heldLayer_ = 0;
    }
}

void Input::deliverClicks() {
    auto locked = std::move(lockedClicks_);
    lockedClicks_.clear();
    for (auto& ref : locked)
        if (Button* b = ref.get(); b && !canBeClicked(*b) && b->object().activeInHierarchy())
            b->lockedClick();
    auto clicks = std::move(clicks_);
    clicks_.clear();
    for (auto& ref : clicks)
        if (Button* b = ref.get();
            b && b->interactable && b->object().activeInHierarchy() && !b->isDestroyed()) {
            for (PointerListener* l : listeners_) l->controlClicked(*b);
            b->click();
        }
}

void Input::objectDeactivated(const SceneObject& object) {
    // A press on an object that goes inactive is over: no drag, release or click follows.
    for (const SceneObject* o = held_.object.get(); o; o = o->parent()) {
        if (o != &object) continue;
        dropPress();
        return;
    }
}

void Input::dropPress() {
    if (Button* b = held_.button.get()) b->pressed = false;
    held_ = {};
    pickedUp_ = false;
    heldLayer_ = 0;
}

void Input::clear() {
    dropPress();
    clicks_.clear();
    lockedClicks_.clear();
    // A press that began in the old scene must not count as a press in the new one.
    wasDown_ = down_;
}

}  // namespace eng
