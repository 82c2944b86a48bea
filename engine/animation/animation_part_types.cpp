// "Animation" in scene files:
//   { "kind": "Animation", "playAtStart": true, "clips": [
//       { "name": "fill", "length": 2, "loop": false,
//         "tracks": [ { "path": "Bar", "property": "scale",
//                       "keys": [ { "time": 0, "value": [0, 1] }, { "time": 2, "value": [1, 1] } ]
//                       } ],
//         "events": [ { "time": 2, "method": "EndAnim" } ] } ] }
// A clip without "length" lasts until its last key or event.
#include "engine/animation/animation_part_types.hpp"

#include <algorithm>

#include "engine/animation/animation.hpp"
#include "engine/core/data_limits.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

void AnimationKey::describe(RecordBuilder<AnimationKey>& r) {
    r.field<&AnimationKey::time>("time");
    r.field<&AnimationKey::value>("value");
}

void AnimationTrack::describe(RecordBuilder<AnimationTrack>& r) {
    r.field<&AnimationTrack::path>("path");
    r.field<&AnimationTrack::property>("property");
    r.field<&AnimationTrack::keys>("keys");
}

void AnimationEvent::describe(RecordBuilder<AnimationEvent>& r) {
    r.field<&AnimationEvent::time>("time");
    r.field<&AnimationEvent::method>("method");
}

namespace {

float lastMoment(const AnimationClip& clip) {
    // Starting from 0 makes a clip with no keys or events, or none after 0, come out as 0, which
    // checkClip faults. Each key is looked at, not just the last of a track, because the key order
    // has not been checked yet.
    float last = 0;
    for (const AnimationTrack& t : clip.tracks)
        for (const AnimationKey& k : t.keys) last = std::max(last, k.time);
    for (const AnimationEvent& e : clip.events) last = std::max(last, e.time);
    return last;
}

// Faults what the records cannot say by their types: lengths, key shapes, event times.
void checkClip(AnimationClip& clip, FieldContext& ctx, const GivenMembers& given) {
    // A missing length cannot be told from the value, since the member defaults to 1.
    bool lengthGiven = given("length");
    // Set before the event checks below, which compare with it. With the last key at 2 and an
    // event at 1.5 the length becomes 2.
    if (!lengthGiven) clip.length = lastMoment(clip);
    // A derived length of 0 gets its own message, as a range fault would point at a number the
    // file does not have. Other lengths, written or derived, must lie within the limits.
    if (!lengthGiven && clip.length <= 0) {
        ctx.push(".length");
        ctx.fail("a clip without a length needs a key or event after 0 s");
        ctx.pop();
    } else if (clip.length < limits::shortestSeconds || clip.length > limits::longestSeconds) {
        ctx.push(".length");
        ctx.fail(rangeFault(limits::shortestSeconds, limits::longestSeconds, "seconds"));
        ctx.pop();
    }
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        // The same check runs on each pose during play, so a track accepted here meets the same
        // rules there.
        if (std::string fault = checkAnimationTrack(clip.tracks[i]); !fault.empty()) {
            ctx.push(".tracks[" + std::to_string(i) + "]");
            ctx.fail(fault);
            ctx.pop();
        }
    }
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const AnimationEvent& e = clip.events[i];
        // Pushed before both tests, so that either fault names this event; the pop keeps the next
        // event's path from being appended to this one.
        ctx.push(".events[" + std::to_string(i) + "]");
        if (e.time < 0 || e.time > clip.length)
            ctx.fail("expected a time from 0 to the clip's length");
        if (e.method.empty()) ctx.fail("expected a method name");
        ctx.pop();
    }
}

}  // namespace

void AnimationClip::describe(RecordBuilder<AnimationClip>& r) {
    r.field<&AnimationClip::name>("name");
    r.field<&AnimationClip::length>("length");
    r.field<&AnimationClip::loop>("loop");
    r.field<&AnimationClip::tracks>("tracks");
    r.field<&AnimationClip::events>("events");
    // The member bindings cover one member at a time; checkClip compares them with each other.
    r.check(checkClip);
}

void Animation::describe(TypeBuilder<Animation>& t) {
    t.field<&Animation::playAtStart>("playAtStart");
    t.field<&Animation::clips>("clips");
}

void registerAnimationPartTypes() { registry().add<Animation>("Animation"); }

}  // namespace eng
