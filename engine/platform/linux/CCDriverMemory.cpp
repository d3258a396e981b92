#include "engine/platform/linux/CCDriverMemory.h"

#include <malloc.h>

namespace engine {

void keepDriverBlocksForReuse()
{
    // Blocks up to 64 MB come from the heap rather than their own mapping, and the heap's top
    // is given back only beyond 128 MB free: a frame's buffers are a few MB at most.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

} // namespace engine
