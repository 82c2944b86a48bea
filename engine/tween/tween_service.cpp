#include "engine/tween/tween_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.hpp"

namespace eng {

namespace {

// Ends are reached when game time gets there; the margin absorbs float steps
// (180 frames of 1/60 s finish a 3 s tween).
constexpr double timeMargin = 1e-5;

unsigned char axesOf(const TweenRequest& r) {
    return (r.x ? 1 : 0) | (r.y ? 2 : 0) | (r.z ? 4 : 0);
}

void setAxes(Vec3& out, Vec3 value, unsigned char axes) {
    if (axes & 1) out.x = value.x;
    if (axes & 2) out.y = value.y;
    if (axes & 4) out.z = value.z;
}

float wrapDegrees(float d) { return std::remainder(d, 360.f); }

// The Euler angles of q nearest to reference. A rotation has two Euler triples
// (x, y, z) and (x + 180, 180 - y, z + 180), each up to whole turns; reading
// back the principal one alone would flip the other axes once y passes 90.
Vec3 eulerNear(const Quat& q, Vec3 reference) {
    Vec3 a = eulerFromQuat(q);
    Vec3 b{a.x + 180, 180 - a.y, a.z + 180};
    float distA = 0, distB = 0;
    for (int i = 0; i < 3; ++i) {
        a[i] = wrapDegrees(a[i] - reference[i]);
        b[i] = wrapDegrees(b[i] - reference[i]);
        distA += std::abs(a[i]);
        distB += std::abs(b[i]);
    }
    return reference + (distA <= distB ? a : b);
}

std::string describe(const SceneObject& object) { return "tween of \"" + object.name + "\": "; }

}  // namespace

TweenId TweenService::start(TweenRequest request) {
    SceneObject& object = *request.target;  // throws on an empty target
    Tween t;
    t.id = nextId_++;
    t.target = request.target;
    t.kind = request.kind;
    t.space = request.space;
    t.ease = request.ease;
    t.loop = request.loop;
    t.axes = axesOf(request);
    t.to = {request.x.value_or(0), request.y.value_or(0), request.z.value_or(0)};
    t.length = request.duration;
    if (!(t.length >= 0) || std::isinf(t.length)) {
        log::warning(describe(object) + "duration " + std::to_string(request.duration) + " is not a time; it runs at once");
        t.length = 0;
    }
    if (request.speed) {
        if (*request.speed > 0 && std::isfinite(*request.speed)) t.speed = *request.speed;
        else log::warning(describe(object) + "speed " + std::to_string(*request.speed) + " is not above 0; its duration holds");
    }
    float delay = std::isfinite(request.delay) ? std::max(0.f, request.delay) : 0.f;
    t.beginTime = world_.clock.time() + delay;
    t.onComplete = std::move(request.onComplete);
    t.receiver = request.onCompleteTarget ? request.onCompleteTarget : request.target;
    if (delay == 0) begin(t, object);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

void TweenService::begin(Tween& t, SceneObject& object) {
    switch (t.kind) {
        case TweenKind::Move:
            t.from = t.space == Space::Local ? object.localPosition : object.position();
            break;
        case TweenKind::Rotate:
            t.lastRotation = t.space == Space::Local ? object.localRotation : object.rotation();
            t.from = eulerFromQuat(t.lastRotation);
            break;
        case TweenKind::Scale: t.from = object.localScale; break;
    }
    Vec3 given = t.to;
    t.to = t.from;
    setAxes(t.to, given, t.axes);
    t.lastEuler = t.from;
    if (t.speed > 0) t.length = glm::length(t.to - t.from) / t.speed;
    t.begun = true;
}

void TweenService::apply(Tween& t, SceneObject& object, Vec3 value) {
    switch (t.kind) {
        case TweenKind::Move:
            if (t.space == Space::Local || !object.parent()) {
                setAxes(object.localPosition, value, t.axes);
            } else {
                Vec3 p = object.position();
                setAxes(p, value, t.axes);
                object.setPosition(p);
            }
            break;
        case TweenKind::Rotate: {
            // Untouched since the last write, the angles are the ones written then: reading
            // them back from the rotation is ill-conditioned near a quarter turn about y.
            bool local = t.space == Space::Local;
            Quat now = local ? object.localRotation : object.rotation();
            Vec3 e = now == t.lastRotation ? t.lastEuler : eulerNear(now, t.lastEuler);
            setAxes(e, value, t.axes);
            if (local) object.setLocalEulerAngles(e);
            else object.setEulerAngles(e);
            t.lastEuler = e;
            t.lastRotation = local ? object.localRotation : object.rotation();
            break;
        }
        case TweenKind::Scale: setAxes(object.localScale, value, t.axes); break;
    }
}

bool TweenService::advance(Tween& t, SceneObject& object, double now) {
    if (!t.begun) {
        if (now + timeMargin < t.beginTime) return false;
        begin(t, object);
    }
    double elapsed = now - t.beginTime;
    if (elapsed + timeMargin < t.length) {
        // The way back of a ping-pong is the way there played backwards.
        float p = static_cast<float>(elapsed / t.length);
        apply(t, object, glm::mix(t.from, t.to, ease(t.ease, t.forward ? p : 1 - p)));
        return false;
    }
    // The run has ended: land exactly on its end value.
    apply(t, object, t.forward ? t.to : t.from);
    if (t.loop == LoopKind::None) return true;
    if (t.length > 0) {
        // Next runs count from where this one should have ended, so loops keep time.
        double runs = std::floor((elapsed + timeMargin) / t.length);
        t.beginTime += runs * t.length;
        if (t.loop == LoopKind::PingPong && std::fmod(runs, 2.0) != 0) t.forward = !t.forward;
    }
    return false;
}

void TweenService::update() {
    const double now = world_.clock.time();
    // No behaviour code runs in this pass: completions are sent after it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        SceneObject* object = t.target.get();
        if (object && !advance(t, *object, now)) {
            if (kept != i) tweens_[kept] = std::move(t);
            ++kept;
        } else if (object && !t.onComplete.empty()) {
            completing_.push_back({t.id, t.target, t.receiver, std::move(t.onComplete)});
        }
    }
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(kept), tweens_.end());
    sendCompletions();
}

void TweenService::sendCompletions() {
    // Callbacks may start, cancel or clear tweens; new ones wait for the next update.
    for (std::size_t i = 0; i < completing_.size(); ++i) {
        Completion c = std::move(completing_[i]);
        if (c.cancelled) continue;
        if (SceneObject* receiver = c.receiver.get()) world_.sendMessage(*receiver, c.method);
    }
    completing_.clear();
}

std::vector<TweenService::Tween>::const_iterator TweenService::findRunning(TweenId id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const Tween& t, TweenId wanted) { return t.id < wanted; });
    return it != tweens_.end() && it->id == id ? it : tweens_.end();
}

void TweenService::cancel(TweenId id) {
    if (auto it = findRunning(id); it != tweens_.end()) tweens_.erase(it);
    for (auto& c : completing_)
        if (c.id == id) c.cancelled = true;
}

void TweenService::cancelAll(const SceneObject& target) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.target.get() == &target; });
    for (auto& c : completing_)
        if (c.target.get() == &target) c.cancelled = true;
}

bool TweenService::isRunning(TweenId id) const {
    auto it = findRunning(id);
    return it != tweens_.end() && it->target;
}

std::size_t TweenService::activeCount() const {
    // Tweens of a destroyed object have ended, even before the next update drops them.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return bool(t.target); }));
}

void TweenService::clear() {
    tweens_.clear();
    completing_.clear();
}

}  // namespace eng
