#pragma once
// BgSoundController: keeps one background-music object for the whole run. The
// first one to wake becomes the keeper and survives every scene load, so its
// music plays on from scene to scene; a later copy (a scene that holds one,
// loaded again) destroys its own object in its creation hook, so the music
// never plays twice or restarts. The sound itself is the object's audio source.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class BgSoundController : public eng::Behaviour {
  public:
    // The keeper; nullptr before the first one wakes and after its object is destroyed.
    static BgSoundController* Instance() { return instance.get(); }

    void onCreate() override;

    static void describe(eng::TypeBuilder<BgSoundController>&) {}

  private:
    static inline eng::Ref<BgSoundController> instance;
};

}  // namespace game
