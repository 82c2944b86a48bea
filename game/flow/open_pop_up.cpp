#include "game/flow/open_pop_up.hpp"

#include "engine/scene/world.hpp"
#include "game/flow/links.hpp"

namespace game {

void OpenPopUp::describe(eng::TypeBuilder<OpenPopUp>& t) {
    t.method<&OpenPopUp::OnColickPrivacy>("OnColickPrivacy");
}

void OpenPopUp::OnColickPrivacy() { world().platform.openLink(privacyPageLink()); }

}  // namespace game
