#include "engine/core/block_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOLDOUT_POOL_BLOCKS 0
#else
#define HOLDOUT_POOL_BLOCKS 1
#endif

namespace engine::block_pool {

namespace {
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 32;  // blocks up to 2 KiB are kept
struct FreeNode {
    FreeNode* next;
};
FreeNode* g_free[kClasses] = {};

std::size_t sizeClass(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* take(std::size_t size) {
    const std::size_t c = sizeClass(size);
    if (!HOLDOUT_POOL_BLOCKS || c >= kClasses) return ::operator new(size);
    if (FreeNode* n = g_free[c]) {
        g_free[c] = n->next;
        return n;
    }
    return ::operator new(c * kClass);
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
