#pragma once
// SandTriggerScript: the mixer's trigger volume. When the sand ("sandpart")
// enters, the arrows move on to the rotate control and the sand slides into the
// mixer; when it is in, it is hidden and the rotate control becomes pressable.
#include <array>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SandTriggerScript : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* sandName = "sandpart";
    static constexpr const char* sandArrow = "ArrowPoint (1)";
    static constexpr const char* mixerArrow = "ArrowPoint (2)";
    static constexpr std::array lookedUpNames{sandName, sandArrow, mixerArrow};

    eng::Ref<eng::Collider>
        machineRotateBtn;  // the rotate control's collider, off until the sand is in

    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<SandTriggerScript>& t);

  private:
    void DisableSand();  // called by name when the sand's slide ends

    eng::Ref<eng::SceneObject> sand;  // the sand that entered, kept for DisableSand
};

}  // namespace game
