#pragma once
// How the process's allocator treats the pictures' large blocks.

namespace app {

// Every block of 128 KiB or more (a picture's pixels) is mapped on its own and
// given back to the system when freed. Without this the allocator raises that
// bound to the largest block freed so far, so pictures freed on the worker
// threads stay in their arenas as resident memory. Call first thing in main,
// before any thread starts.
void giveLargeBlocksBack();

}  // namespace app
