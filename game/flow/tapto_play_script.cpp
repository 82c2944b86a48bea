#include "game/flow/tapto_play_script.hpp"

#include "engine/runtime/world.hpp"

namespace game {

void TaptoPlayScript::describe(eng::TypeBuilder<TaptoPlayScript>& t) {
    t.method<&TaptoPlayScript::LoadMenuScene>("LoadMenuScene");
}

void TaptoPlayScript::onStart() { world().scenes.prepareAhead("MainMenu"); }

void TaptoPlayScript::LoadMenuScene() { world().scenes.load("MainMenu"); }

}  // namespace game
