#pragma once
// The sounds of pressing, as audio's reaction to the pointer: an object picked
// up through its collider plays its audio source, and a looping one (a scrape,
// a rumble) lasts while it is held; a control's own audio source is its click
// sound, asked for just before its bindings run.
#include "engine/input/input.hpp"

namespace eng {

class PressSounds : public PointerListener {
  public:
    void objectPressed(SceneObject& object) override;
    void objectReleased(SceneObject& object) override;
    void controlClicked(Button& control) override;
};

}  // namespace eng
