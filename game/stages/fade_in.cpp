#include "game/stages/fade_in.hpp"

#include "engine/render/sprite.hpp"
#include "game/scene_access.hpp"

namespace game {

bool stepFadeIn(eng::SceneObject& layer) {
    eng::Color& colour = requirePart<eng::Sprite>(layer, "Sprite").color;
    if (colour.a > 1) return false;
    colour = {1, 1, 1, colour.a + fadeInStep};
    return true;
}

}  // namespace game
