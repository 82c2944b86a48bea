#include "game/input/wrong_drop_cue.hpp"

#include "engine/runtime/world.hpp"
#include "game/input/drag.hpp"

namespace game {

void WrongDropCue::describe(eng::TypeBuilder<WrongDropCue>& t) {
    t.field<&WrongDropCue::sound>("sound");
    t.field<&WrongDropCue::minDistance>("minDistance");
}

void WrongDropCue::onPointerDown() {
    moved_ = false;
    pickedUp_ = object().position();
}

void WrongDropCue::onPointerDrag() {
    // Compares x and y only, because Drag sets z to 0 and that change alone could pass for
    // movement. Once reached, the distance counts even if the object is dragged back.
    if (glm::distance(eng::Vec2(object().position()), eng::Vec2(pickedUp_)) >= minDistance)
        moved_ = true;
}

void WrongDropCue::onPointerUp() {
    const Drag* drag = object().get<Drag>();
    bool jumpsBack =
        drag && drag->isLive() && !drag->destroyRequested() && !world().tweens.isTweening(object());
    if (!moved_ || !jumpsBack) return;
    moved_ = false;
    if (eng::AudioSource* refusal = sound.get()) refusal->play();
}

}  // namespace game
