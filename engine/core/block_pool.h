// Free lists of heap blocks in size classes (16-byte steps to 256 bytes, then
// 64-byte steps), for things the game makes and drops all the time (scene
// objects and components, coroutine frames, the physics and navigation
// libraries' small blocks): once it has held its most at once, making and
// dropping them no longer touches the heap; an empty class takes as many
// blocks again as it holds (16 KiB of them at first, at most 1 MiB). Blocks above 2 KiB, and every block in a sanitizer build
// (so use after free is still caught), go straight to the heap. Kept blocks
// are never given back. Main thread only, like the objects that use it.
#pragma once
#include <cstddef>

namespace engine::block_pool {

/// A block of at least `size` bytes, aligned as operator new aligns.
/// `fromHeap`, when given, tells whether it took an allocation from the heap.
void* take(std::size_t size, bool* fromHeap = nullptr);
/// Hands back a block from take(), with the same size.
void give(void* p, std::size_t size) noexcept;

}  // namespace engine::block_pool
