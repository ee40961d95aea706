#pragma once
// The software device's memory. SDL's software renderer takes a fresh surface from the heap for
// many of the triangles it draws (blended, tinted or textured ones are drawn into a surface of
// their box and blitted over the target) and frees it at once: a frame of a few hundred
// such triangles made as many heap allocations, and a large one fresh pages to fault in.
// SDL's allocations are served from blocks it gave back earlier instead, kept by size (up to 256
// small blocks and 8 large ones of each size, at most 48 MB in all; the rest goes back to the C allocator).
// A block is kept by the size it holds and also serves sizes a little smaller (the C allocator's
// chunk for a size may hold a few bytes more).
#include <cstddef>

namespace engine::render_detail {

// Routes SDL's heap through the kept blocks; once per process, before or after SDL has
// allocated (blocks it took from the C allocator earlier are taken back the same way).
void KeepSdlMemory();

// Bytes kept for SDL's next allocations (for tests and benchmarks).
std::size_t KeptSdlBytes();

}  // namespace engine::render_detail
