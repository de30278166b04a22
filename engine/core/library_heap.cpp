#include "engine/core/library_heap.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "engine/core/block_pool.h"

namespace engine::library_heap {

namespace {
std::atomic<int64_t> g_taken{0};
// Each block starts with its size, for give() to hand it back to the right
// class; 16 bytes keep what follows aligned as operator new aligns.
constexpr std::size_t kHeader = 16;
}  // namespace

void* take(std::size_t size) {
    if (size > SIZE_MAX - kHeader) return nullptr;  // no block that large; the caller sees an allocation failure
    bool fromHeap = false;
    char* block = static_cast<char*>(block_pool::take(size + kHeader, &fromHeap));
    if (fromHeap) g_taken.fetch_add(1, std::memory_order_relaxed);
    const std::size_t total = size + kHeader;
    std::memcpy(block, &total, sizeof total);
    return block + kHeader;
}

void give(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - kHeader;
    std::size_t total = 0;
    std::memcpy(&total, block, sizeof total);
    block_pool::give(block, total);
}

int64_t blocksTaken() { return g_taken.load(std::memory_order_relaxed); }

}  // namespace engine::library_heap
