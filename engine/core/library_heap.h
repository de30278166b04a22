// Bullet, Recast and Detour take their memory from the engine: small blocks
// from the block pool, so the broadphase nodes and pair caches a bullet or
// casing makes and drops stop touching the heap once the game has held its
// most; the rest from operator new, as the rest of the engine does. The heap
// allocations they cause are counted, so a report can tell their share from ours.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::library_heap {

/// A block for a library; counted.
void* take(std::size_t size);
void give(void* p) noexcept;
/// Heap allocations made for them so far in this program.
int64_t blocksTaken();

}  // namespace engine::library_heap
