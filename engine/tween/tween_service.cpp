#include "engine/tween/tween_service.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/method_calls.hpp"
#include "engine/scene/scene_object.hpp"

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

// Writes the given axes of the point e of the way from -> to; exact at e = 0 and e = 1.
inline void mixAxes(Vec3& out, Vec3 from, Vec3 to, float e, unsigned char axes) {
    float k = 1 - e;
    if (axes & 1) out.x = from.x * k + to.x * e;
    if (axes & 2) out.y = from.y * k + to.y * e;
    if (axes & 4) out.z = from.z * k + to.z * e;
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

void warn(const SceneObject& object, std::string_view what, float value, std::string_view outcome) {
    std::ostringstream line;
    line << "tween of \"" << object.name << "\": " << what << " " << value << " " << outcome;
    log::warning(line.str());
}

}  // namespace

TweenId TweenService::start(TweenRequest request) {
    SceneObject& object = *request.target;  // throws on an empty target
    Tween t;
    Extra x;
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
        warn(object, "duration", request.duration,
             "is not a length of time; the tween ends at once");
        t.length = 0;
    }
    if (request.speed) {
        if (*request.speed > 0 && std::isfinite(*request.speed))
            x.speed = *request.speed;
        else
            warn(object, "speed", *request.speed, "is not above 0; the duration holds");
    }
    float delay = std::isfinite(request.delay) ? std::max(0.f, request.delay) : 0.f;
    t.beginTime = clock_.time() + delay;
    x.onComplete = std::move(request.onComplete);
    x.receiver = request.onCompleteTarget ? request.onCompleteTarget : request.target;
    if (delay == 0) begin(t, x, object);
    tweens_.push_back(t);
    extras_.push_back(std::move(x));
    return t.id;
}

void TweenService::begin(Tween& t, Extra& x, SceneObject& object) {
    switch (t.kind) {
        case TweenKind::Move:
            t.from = t.space == Space::Local ? object.localPosition : object.position();
            break;
        case TweenKind::Rotate:
            x.lastRotation = t.space == Space::Local ? object.localRotation : object.rotation();
            t.from = x.lastEuler = eulerFromQuat(x.lastRotation);
            break;
        case TweenKind::Scale:
            t.from = object.localScale;
            break;
    }
    Vec3 given = t.to;
    t.to = t.from;
    setAxes(t.to, given, t.axes);
    if (x.speed > 0) t.length = glm::length(t.to - t.from) / x.speed;
    t.begun = true;
}

void TweenService::rotate(const Tween& t, Extra& x, SceneObject& object, float e) {
    // Untouched since the last write, the angles are the ones written then: reading
    // them back from the rotation is ill-conditioned near a quarter turn about y.
    bool local = t.space == Space::Local;
    Quat current = local ? object.localRotation : object.rotation();
    Vec3 angles = current == x.lastRotation ? x.lastEuler : eulerNear(current, x.lastEuler);
    mixAxes(angles, t.from, t.to, e, t.axes);
    if (local)
        object.setLocalEulerAngles(angles);
    else
        object.setEulerAngles(angles);
    x.lastEuler = angles;
    x.lastRotation = local ? object.localRotation : object.rotation();
}

void TweenService::apply(std::size_t i, SceneObject& object, float e) {
    const Tween& t = tweens_[i];
    switch (t.kind) {
        case TweenKind::Move: {
            Vec3 p = object.position();
            mixAxes(p, t.from, t.to, e, t.axes);
            object.setPosition(p);
            break;
        }
        case TweenKind::Rotate:
            rotate(t, extras_[i], object, e);
            break;
        case TweenKind::Scale:
            mixAxes(object.localScale, t.from, t.to, e, t.axes);
            break;
    }
}

// The eased share of the way from -> to at now, inside a run. The way back of a
// ping-pong is the way there played backwards.
inline float TweenService::progress(const Tween& t, double now) {
    float p = static_cast<float>((now - t.beginTime) / t.length);
    return ease(t.ease, t.forward ? p : 1 - p);
}

inline void TweenService::write(std::size_t i, SceneObject& object, float e) {
    // The common case, a move that sets the local position, stays in the frame's loop.
    const Tween& t = tweens_[i];
    if (t.kind == TweenKind::Move && (t.space == Space::Local || !object.parent()))
        mixAxes(object.localPosition, t.from, t.to, e, t.axes);
    else
        apply(i, object, e);
}

bool TweenService::stepAtEdge(std::size_t i, SceneObject& object, double now) {
    Tween& t = tweens_[i];
    if (!t.begun) {
        if (now + timeMargin < t.beginTime) return false;
        begin(t, extras_[i], object);
        if (now - t.beginTime + timeMargin < t.length) {
            write(i, object, progress(t, now));
            return false;
        }
    }
    // Land exactly on the end of the run.
    write(i, object, t.forward ? 1.f : 0.f);
    if (t.loop == LoopKind::None) return true;
    if (t.length > 0) {
        // Next runs count from where this one should have ended, so loops keep time.
        double runs = std::floor((now - t.beginTime + timeMargin) / t.length);
        t.beginTime += runs * t.length;
        if (t.loop == LoopKind::PingPong && std::fmod(runs, 2.0) != 0) t.forward = !t.forward;
    }
    return false;
}

void TweenService::update() {
    const double now = clock_.time();
    // No behaviour code runs in this pass: completions are sent after it.
    std::size_t kept = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        SceneObject* object = t.target.get();
        bool ended = !object;
        if (object) {
            if (!t.begun || now - t.beginTime + timeMargin >= t.length)
                ended = stepAtEdge(i, *object, now);
            else
                write(i, *object, progress(t, now));
        }
        if (!ended) {
            if (kept != i) shift(i, kept);
            ++kept;
        } else if (object && !extras_[i].onComplete.empty()) {
            completing_.push_back(
                {t.id, t.target, extras_[i].receiver, std::move(extras_[i].onComplete)});
        }
    }
    erase(kept, count);
    sendCompletions();
}

void TweenService::shift(std::size_t from, std::size_t to) {
    tweens_[to] = tweens_[from];
    extras_[to] = std::move(extras_[from]);
}

void TweenService::erase(std::size_t first, std::size_t last) {
    tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(first),
                  tweens_.begin() + static_cast<std::ptrdiff_t>(last));
    extras_.erase(extras_.begin() + static_cast<std::ptrdiff_t>(first),
                  extras_.begin() + static_cast<std::ptrdiff_t>(last));
}

void TweenService::sendCompletions() {
    // Callbacks may start, cancel or clear tweens; new ones wait for the next update.
    for (std::size_t i = 0; i < completing_.size(); ++i) {
        Completion c = std::move(completing_[i]);
        if (c.cancelled) continue;
        if (SceneObject* receiver = c.receiver.get()) calls_.sendMessage(*receiver, c.method);
    }
    completing_.clear();
}

std::size_t TweenService::indexOf(TweenId id) const {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const Tween& t, TweenId wanted) { return t.id < wanted; });
    return it != tweens_.end() && it->id == id ? static_cast<std::size_t>(it - tweens_.begin())
                                               : tweens_.size();
}

void TweenService::cancel(TweenId id) {
    if (std::size_t i = indexOf(id); i < tweens_.size()) erase(i, i + 1);
    for (auto& c : completing_)
        if (c.id == id) c.cancelled = true;
}

void TweenService::cancelAll(const SceneObject& target) {
    std::size_t kept = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].target.get() == &target) continue;
        if (kept != i) shift(i, kept);
        ++kept;
    }
    erase(kept, tweens_.size());
    for (auto& c : completing_)
        if (c.target.get() == &target) c.cancelled = true;
}

bool TweenService::isRunning(TweenId id) const {
    std::size_t i = indexOf(id);
    return i < tweens_.size() && tweens_[i].target;
}

std::size_t TweenService::activeCount() const {
    // Tweens of a destroyed object have ended, even before the next update drops them.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                                  [](const Tween& t) { return bool(t.target); }));
}

bool TweenService::isTweening(const SceneObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Tween& t) { return t.begun && t.target.get() == &target; });
}

void TweenService::clear() {
    tweens_.clear();
    extras_.clear();
    completing_.clear();
}

}  // namespace eng
