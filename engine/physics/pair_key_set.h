// A set of unordered pairs of 64-bit keys, in one flat table: the pair filter
// asks it about every pair the broadphase finds, and a pack of zombies that
// walk through each other adds hundreds. Open addressing with linear probing;
// removal shifts the entries after it back, so no tombstones build up.
// Internal to engine/physics.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class PairKeySet {
public:
    bool empty() const { return size_ == 0; }
    size_t size() const { return size_; }

    bool contains(uint64_t a, uint64_t b) const {
        if (size_ == 0) return false;
        order(a, b);
        for (size_t i = home(a, b);; i = next(i)) {
            const Slot& s = slots_[i];
            if (!s.used) return false;
            if (s.a == a && s.b == b) return true;
        }
    }

    /// False when the pair was already there.
    bool insert(uint64_t a, uint64_t b) {
        order(a, b);
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        for (size_t i = home(a, b);; i = next(i)) {
            Slot& s = slots_[i];
            if (!s.used) {
                s = {a, b, true};
                ++size_;
                return true;
            }
            if (s.a == a && s.b == b) return false;
        }
    }

    /// False when the pair was not there.
    bool erase(uint64_t a, uint64_t b) {
        if (size_ == 0) return false;
        order(a, b);
        size_t i = home(a, b);
        for (;; i = next(i)) {
            if (!slots_[i].used) return false;
            if (slots_[i].a == a && slots_[i].b == b) break;
        }
        // Pull back every later entry of the run that may sit in the hole.
        for (size_t j = next(i);; j = next(j)) {
            Slot& s = slots_[j];
            if (!s.used) break;
            size_t h = home(s.a, s.b);
            bool movable = i <= j ? (h <= i || h > j) : (h <= i && h > j);
            if (movable) {
                slots_[i] = s;
                i = j;
            }
        }
        slots_[i].used = false;
        --size_;
        return true;
    }

    /// Drops every pair that names any key of `gone` (sorted); returns how many went.
    /// One pass over the table, however many keys go at once.
    size_t eraseNaming(const std::vector<uint64_t>& gone) {
        if (size_ == 0 || gone.empty()) return 0;
        auto named = [&gone](uint64_t k) { return std::binary_search(gone.begin(), gone.end(), k); };
        size_t n = 0;
        for (size_t i = 0; i < slots_.size() && size_ > 0;) {
            const Slot& s = slots_[i];
            if (s.used && (named(s.a) || named(s.b))) {
                // The erase may pull a later entry into this slot: look at it again.
                erase(s.a, s.b);
                ++n;
            } else {
                ++i;
            }
        }
        return n;
    }

    void clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        size_ = 0;
    }

private:
    struct Slot {
        uint64_t a = 0, b = 0;
        bool used = false;
    };

    static void order(uint64_t& a, uint64_t& b) {
        if (b < a) std::swap(a, b);
    }
    size_t home(uint64_t a, uint64_t b) const {
        uint64_t h = (a * 0x9E3779B97F4A7C15ull) ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 32;
        return size_t(h) & (slots_.size() - 1);
    }
    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(16, old.size() * 2), Slot{});
        size_ = 0;
        for (const Slot& s : old)
            if (s.used) insert(s.a, s.b);
    }

    std::vector<Slot> slots_;  // a power of two long, at most three quarters full
    size_t size_ = 0;
};

}  // namespace engine::physics_detail
