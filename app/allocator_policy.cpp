#include "app/allocator_policy.hpp"

#include <malloc.h>

namespace app {

void giveLargeBlocksBack() {
    // Setting the bound also turns off its raising; 128 KiB is the allocator's own start value.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

}  // namespace app
