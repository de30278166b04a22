// An allocator for node-based containers (hash maps, sets, lists) that keeps
// the nodes handed back to it and gives them out again. A container whose
// size goes up and down while the game runs stops touching the heap once it
// has held its largest size; arrays (a hash map's buckets) still come from
// the heap. The kept nodes are per thread and per node type, shared by every
// container of that type, and never returned.
#pragma once
#include <cstddef>
#include <new>

namespace engine {

template <class T>
class NodePool {
public:
    using value_type = T;

    NodePool() noexcept = default;
    template <class U>
    NodePool(const NodePool<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n == 1 && head()) {
            Free* f = head();
            head() = f->next;
            return reinterpret_cast<T*>(f);
        }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        auto* f = reinterpret_cast<Free*>(p);
        f->next = head();
        head() = f;
    }

    template <class U>
    bool operator==(const NodePool<U>&) const noexcept { return true; }

private:
    struct Free {
        Free* next;
    };
    static_assert(sizeof(T) >= sizeof(Free), "a node must hold a link while it is kept");
    static Free*& head() {
        thread_local Free* h = nullptr;
        return h;
    }
};

}  // namespace engine
