#pragma once
// The tween service: moves, rotates and scales scene objects over game time.
//
//     world.tweens.start({.kind = TweenKind::Move, .target = car, .x = -0.14f,
//                         .duration = 3, .ease = EaseCurve::Linear,
//                         .onComplete = "DisableMovement", .onCompleteTarget = self});
//
// Only the axes given change; the others keep whatever they are each frame, so
// tweens on different axes of one object compose. Start values are taken when
// the tween starts (after its delay). Rotation targets are Euler angles in
// degrees, interpolated as numbers (-1080 is three whole turns). A speed above 0
// sets the length from the distance to the target; a length of 0 ends at once.
//
// update() runs in step 7 of the frame: every tween advances to the game time,
// then the completions of those that reached their end are sent. A tween started
// from a completion advances from the next update on. Loop and ping-pong never
// complete; tweens of a destroyed object end silently.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/tween/ease.hpp"

namespace eng {

class Clock;
class MethodCalls;
class SceneObject;

// Byte-sized, so a running tween fits in one cache line.
enum class TweenKind : unsigned char { Move, Rotate, Scale };
enum class LoopKind : unsigned char { None, Loop, PingPong };
enum class Space : unsigned char { World, Local };

struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    Ref<SceneObject> target;
    std::optional<float> x, y, z;  // targets per axis; unset axes are left alone
    Space space = Space::World;
    float duration = 1;          // seconds of game time
    std::optional<float> speed;  // units (or degrees) per second; replaces duration
    EaseCurve ease = EaseCurve::OutExpo;
    LoopKind loop = LoopKind::None;
    float delay = 0;                    // seconds before the start values are taken
    std::string onComplete;             // method sent to every behaviour of onCompleteTarget
    Ref<SceneObject> onCompleteTarget;  // defaults to target
};

using TweenId = unsigned;

class TweenService {
  public:
    // Tweens follow the clock's game time; completions go through calls.
    TweenService(const Clock& clock, MethodCalls& calls) : clock_(clock), calls_(calls) {}

    // Starts a tween and gives its id. An empty target throws EmptyReference,
    // which stops the calling hook like any use of an empty reference.
    TweenId start(TweenRequest request);
    // Stops a tween where it is, without its completion.
    void cancel(TweenId id);
    void cancelAll(const SceneObject& target);
    bool isRunning(TweenId id) const;
    std::size_t activeCount() const;  // running tweens, also those still in their delay
    // True while a tween that has begun (its delay over) moves, turns or scales the object.
    bool isTweening(const SceneObject& target) const;

    // Advances every tween to the current game time and sends completions.
    void update();
    void clear();

  private:
    // What every frame reads, packed so that one update walks a compact array.
    struct Tween {
        Ref<SceneObject> target;
        double beginTime = 0;  // game time at which the current run began (after the delay)
        Vec3 from{0, 0, 0};    // start values, taken when it begins
        Vec3 to{0, 0, 0};      // targets; axes not given hold the start values
        float length = 0;      // seconds of one run
        TweenId id = 0;
        TweenKind kind = TweenKind::Move;
        Space space = Space::World;
        EaseCurve ease = EaseCurve::Linear;
        LoopKind loop = LoopKind::None;
        unsigned char axes = 0;  // bit 0 x, bit 1 y, bit 2 z
        bool begun = false;
        bool forward = true;  // ping-pong direction
    };
    // The rest, at the same index in extras_: read when a tween begins, rotates or ends.
    struct Extra {
        float speed = 0;          // above 0: the length comes from the distance when it begins
        Vec3 lastEuler{0, 0, 0};  // rotation: the angles written last...
        Quat lastRotation{1, 0, 0, 0};  // ...and the rotation they gave
        std::string onComplete;
        Ref<SceneObject> receiver;  // whose behaviours get onComplete
    };
    struct Completion {
        TweenId id = 0;
        Ref<SceneObject> target;
        Ref<SceneObject> receiver;
        std::string method;
        bool cancelled = false;
    };
    void begin(Tween& t, Extra& x, SceneObject& object);
    static float progress(const Tween& t, double now);
    // Writes the share e of the way from -> to into tween i's object; apply() takes
    // what is not a plain write of the local position.
    void write(std::size_t i, SceneObject& object, float e);
    void apply(std::size_t i, SceneObject& object, float e);
    void rotate(const Tween& t, Extra& x, SceneObject& object, float e);
    // Begins tween i when its delay is over, and ends or restarts a run whose time
    // is up; true when a run without loop has ended.
    bool stepAtEdge(std::size_t i, SceneObject& object, double now);
    void shift(std::size_t from, std::size_t to);  // moves a kept tween down over ended ones
    void erase(std::size_t first, std::size_t last);
    void sendCompletions();
    std::size_t indexOf(TweenId id) const;  // tweens_.size() when not running

    const Clock& clock_;
    MethodCalls& calls_;
    std::vector<Tween> tweens_;           // in start order, so ids ascend
    std::vector<Extra> extras_;           // one per tween, same order
    std::vector<Completion> completing_;  // ends reached in this update, sent after the pass
    TweenId nextId_ = 1;
};

}  // namespace eng
