#pragma once
// Decorative motions that need no further attention: in its start hook each
// behaviour submits one tween for its own object, and does nothing more.
//
//   ArrowEffect      x scale to 0.98 and back, 0.1 a second, linear
//   DownArrowEffect  0.2 down (and to depth 0) and back, 0.5 s, ease-out-sine
//   LeftArrowEffect  0.2 to the right (and to depth 0) and back, 0.5 s, ease-out-sine
//   ButtonEffect     tilted +5 degrees, then swings to -5 and back, 45 degrees a second
//   ScaleBtnEffect   scale to (1.1, 1.1) and back, 0.5 s, ease-out-elastic
//   LoopRotate       turns towards -1080 degrees about z at 45 a second, over and over
//   Rotation         tilted +5 degrees, then turns towards -15000 at 20 a second, once
//
// Targets are absolute (a scale of 1.1, an angle of -5), not relative to where
// the object starts. The tweens end with their object.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

// What the seven share: a start hook, and no fields or methods to register.
template <class Self>
class LoopingEffect : public eng::Behaviour {
  public:
    static void describe(eng::TypeBuilder<Self>&) {}
};

class ArrowEffect : public LoopingEffect<ArrowEffect> {
  public:
    void onStart() override;
};

class DownArrowEffect : public LoopingEffect<DownArrowEffect> {
  public:
    void onStart() override;
};

class LeftArrowEffect : public LoopingEffect<LeftArrowEffect> {
  public:
    void onStart() override;
};

class ButtonEffect : public LoopingEffect<ButtonEffect> {
  public:
    void onStart() override;
};

class ScaleBtnEffect : public LoopingEffect<ScaleBtnEffect> {
  public:
    void onStart() override;
};

class LoopRotate : public LoopingEffect<LoopRotate> {
  public:
    void onStart() override;
};

class Rotation : public LoopingEffect<Rotation> {
  public:
    void onStart() override;
};

}  // namespace game
