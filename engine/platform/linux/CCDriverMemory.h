// How the process's allocator treats the large blocks a GL driver takes and frees every frame.
#pragma once

namespace engine {

// The software rasteriser allocates and frees its vertex and command storage each frame. By
// default glibc hands a freed large block straight back to the system, so every frame faulted
// the same pages in again (a sixth of a frame's time under virtualisation). From this call on,
// such blocks stay in the heap for the next frame. Idempotent; called when a GL context is made.
void keepDriverBlocksForReuse();

} // namespace engine
