#pragma once
// EnableToolAnimation: the trowel's trigger volume. A cement spot it touches
// ("first", "second", "third") is spread: the spot goes, its wet-cement layer
// shows and one brick becomes draggable. Whatever it touches, the trowel is
// then parked aside, the brick drop zone is switched on and the arrows swap
// from the trowel to the bricks.
#include <array>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class EnableToolAnimation : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* firstSpot = "first";
    static constexpr const char* secondSpot = "second";
    static constexpr const char* thirdSpot = "third";
    static constexpr const char* trowelArrow = "ArrowPoint (3)";
    static constexpr const char* brickArrow = "ArrowPoint (4)";
    static constexpr std::array lookedUpNames{firstSpot, secondSpot, thirdSpot, trowelArrow,
                                              brickArrow};

    std::vector<eng::Ref<eng::SceneObject>>
        cementLayer;                               // wet cement of spots first, second, third
    eng::Ref<eng::SceneObject> brick1;             // made draggable by spot "first"
    eng::Ref<eng::SceneObject> brick2;             // made draggable by spot "second"
    eng::Ref<eng::SceneObject> brick3;             // made draggable by spot "third"
    eng::Ref<eng::SceneObject> brcikSetUpColider;  // the brick drop zone
    eng::Ref<eng::SceneObject> kanditool;          // the trowel

    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<EnableToolAnimation>& t);

  private:
    // Spreads spot index: hides the spot, shows its cement layer, makes brick draggable.
    void spread(eng::SceneObject& spot, std::size_t index, const eng::Ref<eng::SceneObject>& brick);
};

}  // namespace game
