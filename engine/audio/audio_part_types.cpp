#include "engine/content/part_types.hpp"

namespace eng {

void registerAudioPartTypes() {}

}  // namespace eng
