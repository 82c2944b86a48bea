#include "engine/content/part_types.hpp"

namespace eng {

void registerAnimationPartTypes() {}

}  // namespace eng
