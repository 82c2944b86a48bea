#pragma once
// CoinReward: adds `coins` to the stored coin balance each time its object
// becomes active (a win panel, a result dialog), once per activation, and plays
// its object's audio source, if it has one, as the sound of coins earned.
#include "engine/scene/behaviour.hpp"
#include "engine/scene/registry.hpp"

namespace game {

class CoinReward : public eng::Behaviour {
  public:
    int coins = 0;  // coins earned per activation

    void onEnable() override;

    static void describe(eng::TypeBuilder<CoinReward>& t);
};

}  // namespace game
