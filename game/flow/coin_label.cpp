#include "game/flow/coin_label.hpp"

#include <string>

#include "game/flow/preferences.hpp"
#include "game/scene_access.hpp"

namespace game {

void CoinLabel::describe(eng::TypeBuilder<CoinLabel>&) {}

void CoinLabel::onEnable() { show(); }

void CoinLabel::onFrame() { show(); }

void CoinLabel::show() {
    eng::TextLabel& label = requirePart<eng::TextLabel>(object(), "TextLabel");
    std::string text = std::to_string(Preferences::Instance().Coins());
    // An unchanged balance leaves the label's text unassigned.
    if (label.text != text) label.text = std::move(text);
}

}  // namespace game
