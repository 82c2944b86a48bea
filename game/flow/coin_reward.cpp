#include "game/flow/coin_reward.hpp"

#include "engine/audio/audio_source.hpp"
#include "game/flow/preferences.hpp"

namespace game {

void CoinReward::describe(eng::TypeBuilder<CoinReward>& t) { t.field<&CoinReward::coins>("coins"); }

void CoinReward::onEnable() {
    Preferences& prefs = Preferences::Instance();
    prefs.Coins(Preferences::coinsPlus(prefs.Coins(), coins));
    if (eng::AudioSource* sound = object().get<eng::AudioSource>(); sound && sound->enabled())
        sound->play();
}

}  // namespace game
