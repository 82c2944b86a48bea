#include "game/stages/enable_tool_animation.hpp"

#include "engine/runtime/world.hpp"
#include "game/input/drag.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"
#include "game/stages/stage_moves.hpp"

namespace game {

void EnableToolAnimation::describe(eng::TypeBuilder<EnableToolAnimation>& t) {
    t.field<&EnableToolAnimation::cementLayer>("cementLayer");
    t.field<&EnableToolAnimation::brick1>("brick1");
    t.field<&EnableToolAnimation::brick2>("brick2");
    t.field<&EnableToolAnimation::brick3>("brick3");
    t.field<&EnableToolAnimation::brcikSetUpColider>("brcikSetUpColider");
    t.field<&EnableToolAnimation::kanditool>("kanditool");
}

void EnableToolAnimation::onTriggerEnter(eng::Collider& other) {
    eng::SceneObject& touched = other.object();
    if (touched.name == firstSpot)
        spread(touched, 0, brick1);
    else if (touched.name == secondSpot)
        spread(touched, 1, brick2);
    else if (touched.name == thirdSpot)
        spread(touched, 2, brick3);
    slideTrowel(*kanditool, trowelParking);
    brcikSetUpColider->setActive(true);
    hideArrow(world(), trowelArrow);
    showArrow(world(), brickArrow);
}

void EnableToolAnimation::spread(eng::SceneObject& spot, std::size_t index,
                                 const eng::Ref<eng::SceneObject>& brick) {
    spot.setActive(false);
    entryAt(cementLayer, index, "cementLayer")->setActive(true);
    requirePart<Drag>(*brick, "Drag").setEnabled(true);
}

}  // namespace game
