#pragma once
// DeliverySpot: a place on the road that a vehicle drives into (a 3D trigger
// volume on the spot). On arrival the load drops into place with a bounce, a
// puff and the unload sound play; a spot that counts as an objective does so
// once, lowering the level's open objectives and checking for the end. A spot
// can also answer a tutorial message, every time a vehicle is in it (the
// tutorial takes only the answer it waits for).
#include <optional>

#include "engine/audio/audio_source.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"
#include "game/levels/game_tutorial.hpp"

namespace game {

class DeliverySpot : public eng::Behaviour {
  public:
    eng::Ref<eng::SceneObject> load;  // what is unloaded here; shown on arrival
    float dropHeight = 2;             // world units the load falls into its place from
    eng::Ref<eng::AudioSource> unloadSound;
    eng::Ref<eng::ParticleEmitter> puff;
    bool countsObjective = true;      // the first arrival is one objective of the level
    eng::Ref<GameTutorial> tutorial;  // answered with tutorialStep; empty: none
    int tutorialStep = 0;

    bool delivered() const { return delivered_; }

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    static void describe(eng::TypeBuilder<DeliverySpot>& t);

  private:
    void unload();
    void answerTutorial();
    bool delivered_ = false;
    std::optional<float> loadRestY_;  // the load's resting height, read before its first drop
};

}  // namespace game
