#pragma once
// An animation part plays a keyframe clip on its object and its children
// (position, rotation, scale, colour, active), once or looping; events at given
// times call a method by name on the object's behaviours. Disabling the part
// stops it where it is.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/part.hpp"

namespace eng {

struct AnimationKey {
    float time;                    // seconds from the clip's start
    std::vector<float> value;      // 1 to 4 numbers, by property
};

struct AnimationTrack {
    std::string path;              // child path from the animated object; empty: itself
    std::string property;          // "position", "rotation", "scale", "color", "active"
    std::vector<AnimationKey> keys;
};

struct AnimationEvent {
    float time;
    std::string method;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animation : public Part {
public:
    std::vector<AnimationClip> clips;
    bool playOnAwake = true;

    // Plays the named clip (the first when empty) from its start.
    void play(const std::string& clip = {});
    bool isPlaying() const { return playing_; }
    // Advances by dt seconds (called by the animation system).
    void advance(float dt);

    std::string_view kindName() const override { return "Animation"; }

protected:
    void onEnabledChanged() override;

private:
    int current_ = -1;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace eng
