#pragma once
// SlideEffect: a one-shot turn of its object about one axis, after which the
// behaviour removes itself. It is idle until slideEffect is started on it:
// 0.5 s of stillness, then a turn to `angle` about the named axis (world space),
// and `time` seconds after the turn began the object's first SlideEffect goes.
// isSlideEffectDone, one flag for every slide, is false from the start of a
// slide until a slide's turn completes while its behaviour is still there.
#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class SlideEffect : public eng::Behaviour {
  public:
    float angle = 0;   // degrees
    float time = 0;    // seconds
    float speed = 0;   // degrees per second; when above 0 it sets the turn's length
    std::string axis;  // "x", "y" or "z"

    static inline bool isSlideEffectDone = true;

    SlideEffect() = default;
    SlideEffect(float angle, float time, float speed, std::string axis);

    void onStart() override {}

    // The slide, with its own figures (the fields are not read). Start it with
    // startRoutine; an axis other than "x", "y" or "z" faults before anything changes.
    eng::TimedRoutine slideEffect(float angle, float time, float speed, std::string axis);

    // Completion of a slide's turn: sets isSlideEffectDone.
    static void rotateDone();

    static void describe(eng::TypeBuilder<SlideEffect>& t);

  private:
    void onRotateDone() { rotateDone(); }  // rotateDone as the registry calls it, by name
};

}  // namespace game
