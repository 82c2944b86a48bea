#pragma once
// Scene2: runs stage 2. The motor-water control pours water for 5 s and then
// makes the sand draggable. Once SandTriggerScript has the sand in the mixer,
// the rotate control starts a chain of tweens, each started by the completion
// of the one before: the drum tilts (3 s), sand pours into the tub (4 s), the
// drum tilts back (2 s) while the used control shrinks away, the tub moves
// (2 s; the control is gone) and the trowel comes in (2 s).
// The next control loads the following stage 3 s later.
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class Scene2 : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* motorArrow = "ArrowPoint";
    static constexpr const char* sandArrow = "ArrowPoint (1)";
    static constexpr const char* mixerArrow = "ArrowPoint (2)";
    static constexpr const char* trowelArrow = "ArrowPoint (3)";
    static constexpr std::array lookedUpNames{motorArrow, sandArrow, mixerArrow, trowelArrow};

    eng::Ref<eng::SceneObject> particalwater;     // water particles, active while water pours
    eng::Ref<eng::Collider> motorWaterBtn;        // the motor-water control's collider
    eng::Ref<eng::SceneObject> sandcollider;      // the sand heap "sandpart", its Drag off at first
    eng::Ref<eng::SceneObject> rotatemachine;     // the mixer drum
    eng::Ref<eng::SceneObject> rotateBtnMachine;  // the mixer's rotate control
    eng::Ref<eng::SceneObject> sandPartical;      // sand particles, active while the tub fills
    eng::Ref<eng::SceneObject> sandinTub;         // the sand inside the tub, raised while it fills
    eng::Ref<eng::SceneObject> sandTub;           // the tub
    eng::Ref<eng::SceneObject> kandiTool;         // the trowel "KandiTool"

    void OnMotorWaterOnBtn();      // bound to the motor-water control; works once
    void RotatemachineBtn();       // bound to the mixer's rotate control
    void NextbtnScene(int index);  // bound to the next control, with the next stage's build index
    eng::TimedRoutine nextload();  // waits 3 s, then loads build index levelno

    // Steps of the mixer chain, called by name as tween completions.
    void DiableSandPartical();
    void EnableKandiTool();

    static void describe(eng::TypeBuilder<Scene2>& t);

  private:
    void EnableSand();  // called by name 5 s after the water starts
    void EnableSandPartical();
    void MoveTub();

    int levelno = 0;  // build index the next control asked for
};

}  // namespace game
