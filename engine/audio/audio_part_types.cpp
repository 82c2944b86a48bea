#include "engine/audio/audio_part_types.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field<&AudioSource::clip>("clip").asset();
    t.field<&AudioSource::volume>("volume").rule([](const float& v) { return v >= 0 && v <= 1; },
                                                 "expected a volume from 0 to 1");
    t.field<&AudioSource::loop>("loop");
    t.field<&AudioSource::playAtStart>("playAtStart");
    t.field<&AudioSource::playWhileMoving>("playWhileMoving");
}

void registerAudioPartTypes() { registry().add<AudioSource>("AudioSource"); }

}  // namespace eng
