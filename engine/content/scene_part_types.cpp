#include "engine/content/part_types.hpp"

namespace eng {

void registerScenePartTypes() {}

}  // namespace eng
