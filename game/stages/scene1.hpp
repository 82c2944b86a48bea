#pragma once
// Scene1: runs stage 1. At start the pulley comes into place, the arrow points at
// the frame and the truck's wheels turn. The cement-tank control pours cement:
// the layer fades in by 0.003 of alpha every frame until it exceeds 1, then the
// truck drives off and 2 s later the cement tool slides in and the spreading
// target is armed. The next control loads the following stage 3 s later.
#include <array>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"

namespace game {

class Scene1 : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* frameArrow = "ArrowPoint";
    static constexpr const char* cementArrow = "ArrowPoint (1)";
    static constexpr const char* toolArrow = "ArrowPoint (2)";
    static constexpr std::array lookedUpNames{frameArrow, cementArrow, toolArrow};

    eng::Ref<eng::SceneObject> puliWithFrame;  // the pulley assembly
    eng::Ref<eng::SceneObject> cimnetlayer;    // poured cement layer, faded in while pouring
    eng::Ref<eng::SceneObject> partical;       // pouring particles, active while cement pours
    eng::Ref<eng::SceneObject> car;            // the cement truck
    bool Ismove = false;  // while true the wheels turn; PuliTriggerScript clears it
    std::vector<eng::Ref<eng::SceneObject>> tyres;  // the truck's wheels
    eng::Ref<eng::SceneObject> garmala;             // the cement tool (tag "tool", with a Drag)
    eng::Ref<eng::Collider> clearciment;  // trigger volume of the spreading target, armed later

    void onStart() override;
    void onFrame() override;

    void OnCimentaankBtn();        // bound to the cement-tank control
    void NextbtnScene(int index);  // bound to the next control, with the next stage's build index
    eng::TimedRoutine nextload();  // waits 3 s, then loads build index levelno

    static void describe(eng::TypeBuilder<Scene1>& t);

  private:
    void EnableGarmalaTool();  // called by name 2 s after the pour ends
    void endPour();

    bool isAppear = false;  // true while the cement layer fades in
    int levelno = 0;        // build index the next control asked for
};

}  // namespace game
