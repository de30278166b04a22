#include "engine/core/block_pool.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOLDOUT_POOL_BLOCKS 0
#else
#define HOLDOUT_POOL_BLOCKS 1
#endif

namespace engine::block_pool {

namespace {
// Size classes: 16-byte steps up to 256 bytes (tree nodes and small records
// sit close together), then 64-byte steps; blocks up to 2 KiB are kept.
constexpr std::size_t kSmallStep = 16, kSmallLimit = 256, kStep = 64, kLargest = 2048;
constexpr std::size_t kSmallClasses = kSmallLimit / kSmallStep;
constexpr std::size_t kClasses = kSmallClasses + (kLargest - kSmallLimit) / kStep + 1;
// An empty class takes a slab of blocks from the heap at once, as many as it
// holds already (16 KiB at first, at most 1 MiB), so a game whose debris
// grows for a while grows its pool in few steps: a pile of hundreds bleeding
// on the player goes on for minutes reaching new highs.
constexpr std::size_t kSlabBytes = 16 * 1024, kLargestSlabBytes = 1024 * 1024;
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClasses] = {};
std::size_t g_made[kClasses] = {};  // blocks each class has taken from the heap

std::size_t sizeClass(std::size_t size) {
    if (size <= kSmallLimit) return size == 0 ? 1 : (size + kSmallStep - 1) / kSmallStep;
    return kSmallClasses + (size - kSmallLimit + kStep - 1) / kStep;
}

std::size_t classBytes(std::size_t c) {
    return c <= kSmallClasses ? c * kSmallStep : kSmallLimit + (c - kSmallClasses) * kStep;
}

/// Fills the empty class `c` from one new slab and returns one of its blocks.
void* refill(std::size_t c) {
    const std::size_t bytes = classBytes(c);
    const std::size_t blocks = std::min(std::max(kSlabBytes / bytes, g_made[c]), kLargestSlabBytes / bytes);
    g_made[c] += blocks;
    char* slab = static_cast<char*>(::operator new(blocks * bytes));
    for (std::size_t i = blocks; i-- > 1;) {
        auto* n = reinterpret_cast<FreeNode*>(slab + i * bytes);
        n->next = g_free[c];
        g_free[c] = n;
    }
    return slab;
}
}  // namespace

void* take(std::size_t size, bool* fromHeap) {
    const std::size_t c = sizeClass(size);
    if (fromHeap) *fromHeap = true;
    if (!HOLDOUT_POOL_BLOCKS || c >= kClasses) return ::operator new(size);
    if (FreeNode* n = g_free[c]) {
        g_free[c] = n->next;
        if (fromHeap) *fromHeap = false;
        return n;
    }
    return refill(c);
}

void give(void* p, std::size_t size) noexcept {
    const std::size_t c = sizeClass(size);
    if (!HOLDOUT_POOL_BLOCKS || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    n->next = g_free[c];
    g_free[c] = n;
}

}  // namespace engine::block_pool
