#pragma once
// CollisionScript: patches cracks. Whatever enters its 2D trigger is
// destroyed; when that is one of the cracks "crack1" to "crack11", the mortar
// puffs that belong to the crack play at their own places. It keeps no state.
#include <string>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class CollisionScript : public eng::Behaviour {
  public:
    // The puffs it plays, by number: puffPrefix + 1 to puffCount (the scene check
    // asks each scene that carries it for them all).
    static constexpr const char* puffPrefix = "crackParticle";
    static constexpr int puffCount = 20;
    static std::vector<std::string> lookedUpNames();

    void onTriggerEnter2D(eng::Collider2D& other) override;

    static void describe(eng::TypeBuilder<CollisionScript>& t);
};

}  // namespace game
