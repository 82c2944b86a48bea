#include "engine/content/part_types.hpp"

namespace eng {

void registerRenderPartTypes() {}

}  // namespace eng
