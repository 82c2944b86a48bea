#pragma once
// An animation part plays a keyframe clip on its object and its children
// (position, rotation, scale, colour, active), once or looping, on game time;
// events at given times call a method by name on the object's behaviours.
// Disabling the part, or deactivating its object, stops it where it is.
//
// Each frame the animation system moves the clip on by the frame time, sets
// the pose of that moment, then fires the events passed since the last frame
// in time order: each event once per pass of the clip, also when one frame
// spans several passes. An event at the clip's length fires at the end of the
// pass, one at 0 at its start.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

template <class R>
class RecordBuilder;

// Each record lists its scene-file members in describe (animation_part_types.cpp).
struct AnimationKey {
    float time = 0;            // seconds from the clip's start
    std::vector<float> value;  // as many numbers as the property takes
    static void describe(RecordBuilder<AnimationKey>& r);
};

// A property of one object. Keys are in time order; between two keys the value
// is interpolated linearly ("active" steps: on from a key of 1, off from a key of 0);
// before the first key and after the last the nearest key holds.
struct AnimationTrack {
    std::string path;      // child path from the animated object ("Arm/Hand"); empty: itself
    std::string property;  // "position", "rotation", "scale", "color", "active"
    std::vector<AnimationKey> keys;
    static void describe(RecordBuilder<AnimationTrack>& r);
};

struct AnimationEvent {
    float time = 0;      // seconds from the clip's start, 0..length
    std::string method;  // called on every behaviour of the animated object that has it
    static void describe(RecordBuilder<AnimationEvent>& r);
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds of one pass
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    static void describe(RecordBuilder<AnimationClip>& r);
};

// What is wrong with a track (its property, its keys' value counts or order), or empty.
// Values: position 2 or 3 numbers (local x, y[, z]), rotation 1 (z degrees) or 3
// (x, y, z degrees), scale 2 or 3, color 4 (r, g, b, a of the sprite or text label), active 1.
std::string checkAnimationTrack(const AnimationTrack& track);

class Animation : public Part {
  public:
    std::vector<AnimationClip> clips;
    bool playAtStart =
        true;  // plays the first clip each time it becomes enabled on an active object

    // Plays the named clip (the first when empty) from its start.
    void play(const std::string& clip = {});
    // Stops where it is; the pose stays as last set.
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current pass of the clip last played.
    float time() const { return time_; }
    // Moves on by dt seconds of game time (called by the animation system).
    void advance(float dt);
    // Most whole passes of a looping clip whose events fire in one advance;
    // the events of further passes in that frame are skipped.
    static constexpr int maxPassesPerFrame = 100;

    std::string_view kindName() const override { return "Animation"; }
    static void describe(TypeBuilder<Animation>& t);

  protected:
    void onLiveChanged(bool live) override;

  private:
    // Sets every track's value at time t; false when a track's effect stopped this play.
    bool applyPose(float t);
    // Fires the events in [from, to), or [from, to] at the end of a pass; false when one stopped
    // this play.
    bool fireEvents(float from, float to, bool endOfPass);
    bool stillRunning(const Ref<Animation>& self, unsigned run) const;
    void reportOnce(const std::string& line);

    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
    unsigned run_ = 0;  // changes at every play and stop
    std::set<std::string> reported_;
};

}  // namespace eng
