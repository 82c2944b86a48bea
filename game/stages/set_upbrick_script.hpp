#pragma once
// SetUpbrickScript: the brick drop zone's trigger volume. A brick that enters
// is fixed in its place on the wall for good (its Drag and box collider go),
// the wet cement under it is hidden and the next cycle is prepared: after
// "brick3" and "brick2" the next spot shows and the trowel comes back; after
// "brick1", the last, the stage's next control shows. Whatever enters, the
// drop sound plays, the bricks' arrow goes back to rest and the zone switches
// itself off until the trowel spreads the next spot.
#include <array>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class SetUpbrickScript : public eng::Behaviour {
  public:
    // The objects it looks up in its scene (the scene check asks each scene
    // that carries it for them).
    static constexpr const char* firstBrick = "brick1";
    static constexpr const char* secondBrick = "brick2";
    static constexpr const char* thirdBrick = "brick3";
    static constexpr const char* trowelArrow = "ArrowPoint (3)";
    static constexpr const char* brickArrow = "ArrowPoint (4)";
    static constexpr std::array lookedUpNames{firstBrick, secondBrick, thirdBrick, trowelArrow,
                                              brickArrow};

    eng::Ref<eng::SceneObject> kandiTool;                 // the trowel
    eng::Ref<eng::SceneObject> SecondsPlace;              // spot of the second cycle
    eng::Ref<eng::SceneObject> thirdPlace;                // spot of the third cycle
    std::vector<eng::Ref<eng::SceneObject>> cementLayer;  // wet cement under brick3, brick2, brick1
    eng::Ref<eng::SceneObject> nextbtn;                   // the stage's next control
    eng::Ref<eng::AudioSource> dropSound;                 // played on every entry

    void onTriggerEnter(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<SetUpbrickScript>& t);

  private:
    // Takes a laid brick's Drag and box collider away: it never moves again.
    void pinDown(eng::SceneObject& brick);
};

}  // namespace game
