// Which bodies pass through which: a square matrix of bits, one row and one
// column per body that was ever given such a rule. The pair filter asks it
// about every pair the broadphase finds, and in a pile of zombies that is
// tens of thousands of pairs a step, nearly all of them kept apart: a bit
// test where a hash lookup would miss the cache. 1,000 bodies take 125 kB.
// Internal to engine/physics.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class BodyPairBits {
public:
    /// A fresh index, apart from nothing; indices given back are taken again first.
    int32_t take();
    /// Clears the index's row and column and keeps it for the next take.
    void give(int32_t i);
    bool get(int32_t a, int32_t b) const {
        if (a < 0 || b < 0 || a >= size_ || b >= size_) return false;
        return (bits_[size_t(a) * words_ + size_t(b) / 64] >> (b % 64)) & 1u;
    }
    /// Sets or clears the pair both ways; false when it already stood so (or a == b).
    bool set(int32_t a, int32_t b, bool on);
    /// Pairs set, each counted once.
    size_t pairs() const;

private:
    void grow();

    std::vector<uint64_t> bits_;  // size_ rows of words_ words
    size_t words_ = 0;
    int32_t size_ = 0;  // indices handed out so far
    std::vector<int32_t> free_;
};

}  // namespace engine::physics_detail
