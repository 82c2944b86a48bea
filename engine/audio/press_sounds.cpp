/*
 * Starts and stops an object's or control's own audio source in answer to pointer events; one that
 * is missing or disabled is passed over.
 */
#include "engine/audio/press_sounds.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/controls.hpp"

namespace eng {

namespace {
AudioSource* enabledSource(const SceneObject& o) {
    AudioSource* sound = o.get<AudioSource>();
    return sound && sound->enabled() ? sound : nullptr;
}
}  // namespace

void PressSounds::objectPressed(SceneObject& object) {
    if (AudioSource* sound = enabledSource(object)) sound->play();
}

void PressSounds::objectReleased(SceneObject& object) {
    // A source that does not loop is left to play to its end after the release.
    if (AudioSource* sound = enabledSource(object); sound && sound->loop) sound->stop();
}

void PressSounds::controlClicked(Button& control) {
    if (AudioSource* sound = enabledSource(control.object())) sound->play();
}

}  // namespace eng
