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
// degrees, interpolated as numbers (-1080 is three whole turns).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/handle.hpp"
#include "engine/tween/ease.hpp"

namespace eng {

class SceneObject;
class World;

enum class TweenKind { Move, Rotate, Scale };
enum class LoopKind { None, Loop, PingPong };
enum class Space { World, Local };

struct TweenRequest {
    TweenKind kind = TweenKind::Move;
    Ref<SceneObject> target;
    std::optional<float> x, y, z;          // targets per axis; unset axes are left alone
    Space space = Space::World;
    float duration = 1;                    // seconds of game time
    std::optional<float> speed;            // units (or degrees) per second; replaces duration
    EaseCurve ease = EaseCurve::OutExpo;
    LoopKind loop = LoopKind::None;
    float delay = 0;                       // seconds before the start values are taken
    std::string onComplete;                // method sent to every behaviour of onCompleteTarget
    Ref<SceneObject> onCompleteTarget;     // defaults to target
};

using TweenId = unsigned;

class TweenService {
public:
    explicit TweenService(World& world) : world_(world) {}

    TweenId start(TweenRequest request);
    // Stops a tween where it is, without its completion.
    void cancel(TweenId id);
    void cancelAll(const SceneObject& target);
    bool isRunning(TweenId id) const;
    std::size_t activeCount() const;

    // Advances every tween to the current game time and sends completions.
    void update();
    void clear();

private:
    struct Tween {
        TweenId id = 0;
        TweenRequest request;
        double startTime = 0;   // game time at which it starts (after its delay)
        bool begun = false;
        Vec3 from{0, 0, 0};     // start values, taken when it begins
        float length = 1;       // seconds for one run
        bool forward = true;    // ping-pong direction
        bool finished = false;
    };
    void begin(Tween& t);
    World& world_;
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace eng
