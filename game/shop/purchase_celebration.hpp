#pragma once
// PurchaseCelebration: how the vehicle screen cheers a purchase. Play() plays
// its object's audio source (the celebration's sound, with the coins' clink
// `coinSound` on top), bursts `sparkles`, and pops `padlock`: a picture of the
// lock that has just gone, which grows and fades out over `popSeconds`. The
// object stays active, so nothing cuts the sound short when the buy control
// leaves in the same tap.
#include <string>

#include "engine/render/particle_emitter.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class PurchaseCelebration : public eng::Behaviour {
  public:
    std::string coinSound;                    // played once on top; may be empty
    eng::Ref<eng::ParticleEmitter> sparkles;  // may be left empty
    eng::Ref<eng::Sprite> padlock;            // inactive until a pop; may be left empty
    float popSeconds = 0.45f;                 // game time of the pop
    float popGrowth = 0.8f;                   // the lock's scale grows by this much

    void onFrame() override;
    void Play();

    static void describe(eng::TypeBuilder<PurchaseCelebration>& t);

  private:
    float popped_ = -1;             // seconds into the pop; below 0 while none runs
    eng::Vec3 restScale_{1, 1, 1};  // the lock's own scale, which the pop grows from
};

}  // namespace game
