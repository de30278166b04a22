// Free lists of heap blocks in 64-byte size classes, for things the game makes
// and drops all the time (scene objects and components, coroutine frames):
// once it has held its most at once, making and dropping them no longer
// touches the heap; an empty class takes 16 KiB of blocks at a time. Blocks above 2 KiB, and every block in a sanitizer build
// (so use after free is still caught), go straight to the heap. Kept blocks
// are never given back. Main thread only, like the objects that use it.
#pragma once
#include <cstddef>

namespace engine::block_pool {

/// A block of at least `size` bytes, aligned as operator new aligns.
void* take(std::size_t size);
/// Hands back a block from take(), with the same size.
void give(void* p, std::size_t size) noexcept;

}  // namespace engine::block_pool
