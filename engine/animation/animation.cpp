#include "engine/animation/animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/scene_tree.hpp"

namespace eng {

namespace {

struct PropertyShape {
    const char* name;
    int counts[2];  // the value counts it takes (the same twice when one)
    const char* description;
};

constexpr PropertyShape shapes[] = {
    {"position", {2, 3}, "2 or 3 numbers"}, {"rotation", {1, 3}, "1 or 3 numbers"},
    {"scale", {2, 3}, "2 or 3 numbers"},    {"color", {4, 4}, "4 numbers"},
    {"active", {1, 1}, "1 number"},
};

// Returns null for a name not in the table, which checkAnimationTrack reports as an unknown
// property.
const PropertyShape* shapeOf(std::string_view property) {
    for (const PropertyShape& s : shapes)
        if (property == s.name) return &s;
    return nullptr;
}

// The value at time t: linear between the keys around it ("active" holds the earlier key).
std::vector<float> valueAt(const AnimationTrack& track, float t) {
    const auto& keys = track.keys;
    if (t <= keys.front().time) return keys.front().value;
    // After these two returns t lies strictly between the first and last key times, so the search
    // below stops at a valid key. It also means that a track with one key never reaches the
    // interpolation.
    if (t >= keys.back().time) return keys.back().value;
    // Stops at the first key later than t, so of several keys at one time between the ends the
    // last wins: with keys at 0, 1, 1, 2 and t = 1, next is 3 and a is the second key at 1.
    std::size_t next = 1;
    while (keys[next].time <= t) ++next;
    const AnimationKey& a = keys[next - 1];
    const AnimationKey& b = keys[next];
    if (track.property == "active") return a.value;
    // The divisor is above zero, because a.time <= t < b.time. Keys at 1 and 3 with t = 1.5 give u
    // = 0.25.
    float u = (t - a.time) / (b.time - a.time);
    std::vector<float> out(a.value.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

// The object at a path of child names ("Arm/Hand") below root; root itself for an empty path.
SceneObject* findByPath(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    while (at && !path.empty()) {
        std::size_t slash = path.find('/');
        // For "Arm/Hand" the first turn looks up "Arm" and leaves "Hand"; the second finds no
        // slash, takes the whole rest and empties the path. A child that is not found ends the
        // loop with null.
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Sets one property; false when the target has nothing to take it (a colour without a sprite or
// label).
bool applyValue(SceneObject& target, std::string_view property, const std::vector<float>& v) {
    if (property == "position") {
        target.localPosition.x = v[0];
        target.localPosition.y = v[1];
        if (v.size() == 3) target.localPosition.z = v[2];
    } else if (property == "rotation") {
        if (v.size() == 3) {
            target.setLocalEulerAngles({v[0], v[1], v[2]});
        } else {
            Vec3 euler = target.localEulerAngles();
            euler.z = v[0];
            target.setLocalEulerAngles(euler);
        }
    } else if (property == "scale") {
        target.localScale.x = v[0];
        target.localScale.y = v[1];
        if (v.size() == 3) target.localScale.z = v[2];
    } else if (property == "color") {
        Color c{v[0], v[1], v[2], v[3]};
        if (auto* sprite = target.get<Sprite>())
            sprite->color = c;
        else if (auto* label = target.get<TextLabel>())
            label->color = c;
        else
            return false;
    } else if (property == "active") {
        target.setActive(v[0] >= 0.5f);
    }
    return true;
}

}  // namespace

std::string checkAnimationTrack(const AnimationTrack& track) {
    const PropertyShape* shape = shapeOf(track.property);
    if (!shape)
        return "unknown property \"" + track.property +
               "\" (position, rotation, scale, color or active)";
    if (track.keys.empty()) return "a track needs at least one key";
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        int n = static_cast<int>(track.keys[i].value.size());
        if (n != shape->counts[0] && n != shape->counts[1])
            return "key " + std::to_string(i) + ": " + track.property + " takes " +
                   shape->description;
        // A property may take two counts, so a position track with 2 numbers in one key and 3 in
        // the next passes the test above. valueAt sizes its result by one key and indexes the
        // other with it, so the counts must agree.
        if (n != static_cast<int>(track.keys[0].value.size()))
            return "key " + std::to_string(i) +
                   ": every key of a track has the same count of numbers";
        // Equal times are allowed; they make the value jump at that moment.
        if (i > 0 && track.keys[i].time < track.keys[i - 1].time)
            return "key " + std::to_string(i) + ": keys must be in time order";
    }
    return {};
}

void Animation::play(const std::string& clip) {
    if (!activeAndEnabled() || clips.empty()) return;
    auto it = clip.empty() ? clips.begin() : std::find_if(clips.begin(), clips.end(), [&](auto& c) {
        return c.name == clip;
    });
    if (it == clips.end()) {
        reportOnce("animation: no clip \"" + clip + "\" on \"" + object().name + "\"");
        return;
    }
    current_ = static_cast<int>(it - clips.begin());
    time_ = 0;
    playing_ = true;
    // Ends an older play that is still on the call stack: when an event method calls play(), the
    // pass that fired it sees a new run_ and fires no more of its events.
    ++run_;
}

void Animation::stop() {
    playing_ = false;
    ++run_;
}

void Animation::onLiveChanged(bool now) {
    if (!now)
        stop();
    else if (playAtStart)
        play();
}

void Animation::advance(float dt) {
    // clips is public and may have shrunk since play() chose current_, so the index is tested
    // again here.
    if (!playing_ || dt <= 0 || !activeAndEnabled() || current_ >= static_cast<int>(clips.size()))
        return;
    const AnimationClip& clip = clips[current_];
    float length = clip.length;
    // A looping clip of length 0 is played as a single pass, which keeps the division and fmod
    // below away from zero.
    bool loop = clip.loop && length > 0;
    float from = time_;
    float to = time_ + dt;
    double passesEnded = 0;  // a double: a very short clip ends more passes than an int holds
    if (loop) {
        // With length 0.5, time 0.4 and dt 0.8, to is 1.2: two passes end and time_ becomes 0.2.
        // The events of [0.4, 0.5] fire first, then one whole pass, then those of [0, 0.2).
        passesEnded = std::floor(double(to) / length);
        time_ = std::fmod(to, length);
    } else if (to >= length) {
        time_ = length;
        // Cleared before the pose and the last events, so an event method at the end reads
        // isPlaying() as false and may start another clip.
        playing_ = false;
        passesEnded = 1;
    } else {
        time_ = to;
    }
    if (!applyPose(time_)) return;
    if (passesEnded == 0) {
        // The end is left out: an event exactly at time_ fires in the next advance, whose range
        // starts there.
        fireEvents(from, time_, false);
        return;
    }
    if (!fireEvents(from, length, true)) return;
    // Whole passes inside this frame fire their events too, up to a bound on the work.
    double wholePasses = std::min(passesEnded - 1, double(maxPassesPerFrame));
    for (int pass = 0; pass < wholePasses; ++pass)
        if (!fireEvents(0, length, true)) return;
    if (loop) fireEvents(0, time_, false);
}

// Does not look at playing_, since a clip that has just reached its end must still fire its last
// events. self is tested first because the part may be gone, and its members must not be read
// then.
bool Animation::stillRunning(const Ref<Animation>& self, unsigned run) const {
    return self && run_ == run && activeAndEnabled();
}

bool Animation::applyPose(float t) {
    Ref<Animation> self(*this);
    unsigned run = run_;
    const AnimationClip& clip = clips[current_];
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        auto report = [&](const std::string& fault) {
            reportOnce("animation \"" + clip.name + "\" on \"" + object().name + "\", track " +
                       std::to_string(i) + ": " + fault);
        };
        // Must come before valueAt and applyValue, which index keys and numbers without tests of
        // their own.
        if (std::string fault = checkAnimationTrack(track); !fault.empty()) {
            report(fault);
            continue;
        }
        SceneObject* target = findByPath(object(), track.path);
        if (!target) {
            report("no child at \"" + track.path + "\"");
            continue;
        }
        if (!applyValue(*target, track.property, valueAt(track, t)))
            report("\"" + target->name + "\" has no sprite or text label to colour");
        // Setting "active" runs hooks at once, and they may stop or change this animation.
        if (!stillRunning(self, run)) return false;
    }
    return true;
}

bool Animation::fireEvents(float from, float to, bool endOfPass) {
    // Copies of the events, because a method called below may change clips.
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : clips[current_].events)
        if (e.time >= from && (e.time < to || (endOfPass && e.time <= to))) due.push_back(e);
    // Stable, so events at the same time fire in the order the clip lists them.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.time < b.time; });
    Ref<Animation> self(*this);
    unsigned run = run_;
    for (const AnimationEvent& e : due) {
        tree().sendMessage(object(), e.method);
        if (!stillRunning(self, run)) return false;
    }
    return true;
}

void Animation::reportOnce(const std::string& line) {
    // The whole text is the key, so a fault met again each frame is logged once, while another
    // track or clip gets its own line.
    if (reported_.insert(line).second) log::warning(line);
}

}  // namespace eng
