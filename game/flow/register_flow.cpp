#include "game/flow/register_flow.hpp"

#include "engine/content/scene_check.hpp"
#include "engine/scene/registry.hpp"
#include "game/flow/coin_label.hpp"
#include "game/flow/coin_reward.hpp"
#include "game/flow/exit_dialog.hpp"
#include "game/flow/loading_bar.hpp"
#include "game/flow/main_menu.hpp"
#include "game/flow/open_pop_up.hpp"
#include "game/flow/rating_dialog.hpp"
#include "game/flow/scene_door.hpp"
#include "game/flow/tapto_play_script.hpp"

namespace game {

namespace {

// A reward below 0 would take coins each time its dialog comes up.
std::vector<eng::FieldFault> rewardFromZero(const eng::Behaviour& b) {
    const int coins = static_cast<const CoinReward&>(b).coins;
    if (coins >= 0) return {};
    return {{"/coins", "is " + std::to_string(coins) + "; a reward cannot be below 0"}};
}

}  // namespace

void registerFlowBehaviours() {
    eng::registry().add<TaptoPlayScript>("TaptoPlayScript");
    eng::registry().add<MainMenu>("MainMenu");
    eng::registry().add<OpenPopUp>("OpenPopUp");
    eng::registry().add<LoadingBar>("LoadingBar");
    eng::registry().add<ExitDialog>("ExitDialog");
    eng::registry().add<RatingDialog>("RatingDialog");
    eng::registry().add<CoinReward>("CoinReward");
    eng::requireFields("CoinReward", rewardFromZero);
    eng::registry().add<CoinLabel>("CoinLabel");
    eng::registry().add<SceneDoor>("SceneDoor");
}

}  // namespace game
