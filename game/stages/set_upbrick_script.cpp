#include "game/stages/set_upbrick_script.hpp"

#include "engine/core/log.hpp"
#include "engine/render/sprite.hpp"
#include "engine/runtime/world.hpp"
#include "game/input/drag.hpp"
#include "game/input/prompt_arrows.hpp"
#include "game/scene_access.hpp"
#include "game/stages/stage_moves.hpp"

namespace game {

void SetUpbrickScript::describe(eng::TypeBuilder<SetUpbrickScript>& t) {
    t.field<&SetUpbrickScript::kandiTool>("kandiTool");
    t.field<&SetUpbrickScript::SecondsPlace>("SecondsPlace");
    t.field<&SetUpbrickScript::thirdPlace>("thirdPlace");
    t.field<&SetUpbrickScript::cementLayer>("cementLayer");
    t.field<&SetUpbrickScript::nextbtn>("nextbtn");
    t.field<&SetUpbrickScript::dropSound>("dropSound");
}

void SetUpbrickScript::pinDown(eng::SceneObject& brick) {
    // Destroyed while it is held, the Drag gets no release: the brick does not jump back.
    destroyPartIfAny<Drag>(brick);
    destroyPartIfAny<eng::Collider3D>(brick);
}

void SetUpbrickScript::onTriggerEnter(eng::Collider& other) {
    eng::SceneObject& brick = other.object();
    if (brick.name == thirdBrick) {
        pinDown(brick);
        slideTrowel(*kandiTool, trowelRest);
        brick.localPosition = {-0.2806838f, 1.654838f, 0};
        SecondsPlace->setActive(true);
        entryAt(cementLayer, 0, "cementLayer")->setActive(false);
        showArrow(world(), trowelArrow);
    } else if (brick.name == secondBrick) {
        requirePart<eng::Sprite>(brick, "Sprite").sortingOrder += 2;
        eng::log::debug("working");
        pinDown(brick);
        slideTrowel(*kandiTool, trowelRest);
        brick.localPosition = {-0.2191997f, 1.84f, 0};
        thirdPlace->setActive(true);
        entryAt(cementLayer, 1, "cementLayer")->setActive(false);
        showArrow(world(), trowelArrow);
    } else if (brick.name == firstBrick) {
        requirePart<eng::Sprite>(brick, "Sprite").sortingOrder += 5;
        pinDown(brick);
        nextbtn->setActive(true);
        brick.localPosition = {-0.2197661f, 1.814062f, 0};
        entryAt(cementLayer, 2, "cementLayer")->setActive(false);
    }
    hideArrow(world(), brickArrow);
    placeArrow(world(), brickArrow, {-0.86f, 1.658f});
    dropSound->play();
    object().setActive(false);
}

}  // namespace game
