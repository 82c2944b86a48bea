#pragma once
// PuliTriggerScript: the pulley hook's trigger volume. When the frame (tag
// "frame") enters it, the hook takes the frame over: it fixes the frame to
// itself, lifts the pulley and 2 s later drives the truck in; when the truck has
// arrived its wheels stop and the arrow points at the cement-tank control.
// The hook reacts once: it switches its own box collider off.
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/timed_routine.hpp"
#include "game/stages/scene1.hpp"

namespace game {

class PuliTriggerScript : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* frameArrow = "ArrowPoint";
    static constexpr const char* cementArrow = "ArrowPoint (1)";
    static constexpr const char* frameTag = "frame";
    static constexpr std::array lookedUpNames{frameArrow, cementArrow};
    static constexpr std::array lookedUpTags{frameTag};

    eng::Ref<eng::SceneObject> puli;  // the pulley, lifted once the frame is fixed
    eng::Ref<eng::SceneObject> car;   // the cement truck
    eng::Ref<Scene1> scene1;          // the stage controller, whose wheels this stops
    eng::Ref<eng::SceneObject>
        dropaudio;  // the drop sound's object, activated when the frame is fixed

    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<PuliTriggerScript>& t);

  private:
    eng::TimedRoutine waitForCar();  // waits 2 s, then drives the truck in
    void DisableMovement();          // called by name when the truck has arrived
};

}  // namespace game
