/*
 * Keeps a symmetric bit matrix over small indices, which are cleared when given back, reused
 * first, and otherwise taken from the end, doubling the matrix's side when it is full.
 */
#include "engine/physics/body_pair_bits.h"

#include <bit>
#include <utility>

namespace engine::physics_detail {

int32_t BodyPairBits::take() {
    if (!free_.empty()) {
        int32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    if (size_t(size_) == words_ * 64) grow();
    return size_++;
}

void BodyPairBits::give(int32_t i) {
    if (i < 0 || i >= size_) return;
    // take() hands a freed index out without touching its bits, so they must be cleared here.
    for (int32_t j = 0; j < size_; ++j) set(i, j, false);
    free_.push_back(i);
}

bool BodyPairBits::set(int32_t a, int32_t b, bool on) {
    if (a == b || a < 0 || b < 0 || a >= size_ || b >= size_ || get(a, b) == on) return false;
    auto flip = [this](int32_t row, int32_t col) {
        bits_[size_t(row) * words_ + size_t(col) / 64] ^= uint64_t(1) << (col % 64);
    };
    // XOR serves both setting and clearing, since the check above leaves only bits that differ
    // from `on`.
    flip(a, b);
    flip(b, a);
    return true;
}

size_t BodyPairBits::pairs() const {
    size_t n = 0;
    for (uint64_t w : bits_) n += size_t(std::popcount(w));
    return n / 2;
}

void BodyPairBits::grow() {
    const size_t words = words_ == 0 ? 4 : words_ * 2;  // 256 bodies to begin with
    std::vector<uint64_t> bits(words * 64 * words, 0);
    // The row stride changes, so each row moves: from 4 to 8 words, row 1 goes from word 4 to word
    // 8.
    for (int32_t r = 0; r < size_; ++r)
        for (size_t w = 0; w < words_; ++w) bits[size_t(r) * words + w] = bits_[size_t(r) * words_ + w];
    bits_ = std::move(bits);
    words_ = words;
}

}  // namespace engine::physics_detail
