#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/fault.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

struct Box {
    Vec3 min, max;
};

// World-space bounds of a collider (the corners of its box, transformed).
Box boundsOf(const Collider& c) {
    const SceneObject& o = c.object();
    Mat4 m = o.localToWorld();
    Vec3 center, half;
    if (auto* circle = dynamic_cast<const CircleCollider2D*>(&c)) {
        Vec3 wc = circle->worldCenter();
        Vec3 s = o.lossyScale();
        float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
        return {wc - Vec3(r, r, 0), wc + Vec3(r, r, 0)};
    }
    if (auto* b = dynamic_cast<const Collider3D*>(&c)) {
        center = b->center;
        half = b->size * 0.5f;
    } else {
        auto& b2 = static_cast<const Collider2D&>(c);
        center = Vec3(b2.offset, 0);
        half = Vec3(b2.size * 0.5f, 0);
    }
    Box box{Vec3(INFINITY), Vec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        Vec3 corner = center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                                    i & 4 ? half.z : -half.z);
        Vec3 w = Vec3(m * Vec4(corner, 1));
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

bool overlaps(const Collider& a, const Collider& b) {
    Box ba = boundsOf(a), bb = boundsOf(b);
    bool xy = ba.min.x <= bb.max.x && bb.min.x <= ba.max.x && ba.min.y <= bb.max.y &&
              bb.min.y <= ba.max.y;
    if (!xy) return false;
    if (!a.is2D()) return ba.min.z <= bb.max.z && bb.min.z <= ba.max.z;
    auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
    auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
    if (!ca && !cb) return true;
    if (ca && cb) {
        // The bounds of a circle are twice its world radius wide.
        Vec2 d = Vec2(ca->worldCenter()) - Vec2(cb->worldCenter());
        float r = (ba.max.x - ba.min.x + bb.max.x - bb.min.x) * 0.5f;
        return glm::dot(d, d) <= r * r;
    }
    // Circle against box: the circle's centre to the nearest point of the box.
    const CircleCollider2D* circle = ca ? ca : cb;
    const Box& box = ca ? bb : ba;
    const Box& cbox = ca ? ba : bb;
    Vec2 c = Vec2(circle->worldCenter());
    Vec2 nearest = glm::clamp(c, Vec2(box.min), Vec2(box.max));
    float r = (cbox.max.x - cbox.min.x) * 0.5f;
    Vec2 d = c - nearest;
    return glm::dot(d, d) <= r * r;
}

std::uint64_t keyOf(const Collider& c) {
    return (std::uint64_t(c.handleIndex()) << 32) | c.handleGeneration();
}

// The same key for (a, b) and (b, a).
std::pair<std::uint64_t, std::uint64_t> pairKey(const Collider& a, const Collider& b) {
    std::uint64_t ka = keyOf(a), kb = keyOf(b);
    return ka < kb ? std::pair{ka, kb} : std::pair{kb, ka};
}

struct Event {
    Ref<Collider> a, b;
    bool enter;
    bool afterEnter = false;  // the stay of the step in which the pair began
};

// Enabled, on an active object and not being destroyed: the collider meets others.
bool takesPart(const Collider& c) {
    return c.enabled() && !c.isDestroyed() && c.object().activeInHierarchy();
}

void deliver(Collider& receiverCollider, Collider& other, bool enter) {
    for (auto& ref : behavioursOf(receiverCollider.object())) {
        Behaviour* b = ref.get();
        if (!b || !b->receivesHooks()) continue;
        if (other.is2D()) {
            if (enter)
                guarded(b, "onTriggerEnter2D",
                        [&] { b->onTriggerEnter2D(static_cast<Collider2D&>(other)); });
        } else if (enter) {
            guarded(b, "onTriggerEnter", [&] { b->onTriggerEnter(other); });
        } else {
            guarded(b, "onTriggerStay", [&] { b->onTriggerStay(other); });
        }
    }
}

}  // namespace

void Physics::simulate(float scaledDeltaSeconds) {
    accumulated_ += scaledDeltaSeconds;
    // The margin keeps float frame times (1/60 s) from losing a step now and then.
    for (int steps = 0; accumulated_ + 1e-6 >= fixedStep; ++steps) {
        if (steps == maxStepsPerFrame) {
            accumulated_ = 0;
            break;
        }
        accumulated_ -= fixedStep;
        step();
    }
}

void Physics::step() {
    ++steps_;
    if (allVersion_ != tree_.structureVersion()) {
        all_.clear();
        tree_.forEachObject([&](SceneObject& o) {
            for (Collider* c : o.getAll<Collider>()) all_.emplace_back(*c);
        });
        allVersion_ = tree_.structureVersion();
    }
    std::vector<Collider*> colliders;
    for (auto& ref : all_)
        if (Collider* c = ref.get(); c && takesPart(*c)) colliders.push_back(c);

    std::set<std::pair<std::uint64_t, std::uint64_t>> now;
    std::vector<Event> events;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider& a = *colliders[i];
            Collider& b = *colliders[j];
            if (a.is2D() != b.is2D() || (!a.isTrigger && !b.isTrigger)) continue;
            if (&a.object() == &b.object() || !overlaps(a, b)) continue;
            auto key = pairKey(a, b);
            now.insert(key);
            bool enter = !overlapping_.count(key);
            if (enter) events.push_back({a, b, true});
            // 3D pairs stay from the step they begin in on; 2D has an enter hook only.
            if (!a.is2D()) events.push_back({a, b, false, enter});
        }
    }
    overlapping_ = std::move(now);

    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // An enter hook that ended the overlap (a collider disabled, deactivated or
        // destroyed) leaves no stay to follow it.
        if (e.afterEnter && (!takesPart(*a) || !takesPart(*b))) continue;
        deliver(*a, *b, e.enter);
        if ((a = e.a.get()) && (b = e.b.get())) deliver(*b, *a, e.enter);
    }
}

void Physics::clear() { overlapping_.clear(); }

}  // namespace eng
