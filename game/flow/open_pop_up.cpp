/*
 * Takes the link from the build settings at each click, so a changed page needs no change here.
 */
#include "game/flow/open_pop_up.hpp"

#include "engine/content/build_settings.hpp"
#include "engine/runtime/world.hpp"

namespace game {

void OpenPopUp::describe(eng::TypeBuilder<OpenPopUp>& t) {
    t.method<&OpenPopUp::OnColickPrivacy>("OnColickPrivacy");
}

void OpenPopUp::OnColickPrivacy() { world().platform.openLink(eng::buildSettings().privacyPage); }

}  // namespace game
