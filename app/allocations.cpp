/*
 * Replaces the global operator new and delete with versions backed by malloc and free, adding one
 * to an atomic counter per request; allocations() reads that counter. The array forms forward to
 * the single-object ones, so a request counts once. With AddressSanitizer the replacements drop
 * out.
 */
#include "app/allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HOLDOUT_COUNT_ALLOCATIONS 0
#else
#define HOLDOUT_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<int64_t> g_allocations{0};
}

namespace holdout {
int64_t allocations() { return HOLDOUT_COUNT_ALLOCATIONS ? g_allocations.load(std::memory_order_relaxed) : -1; }
}  // namespace holdout

#if HOLDOUT_COUNT_ALLOCATIONS
// Replacing the plain forms is enough: the game allocates no over-aligned types,
// and every other form of new ends up in these.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhaustion here, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
