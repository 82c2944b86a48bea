#pragma once
// Registers the audio source with the registry.

namespace eng {

void registerAudioPartTypes();

}  // namespace eng
