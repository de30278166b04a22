// Seeded random draws. Whole numbers include the lower bound and exclude the
// upper one, and their draw says so in its name (wholeNumberBelow); real
// numbers include both (range). Reversed bounds are swapped first, so
// wholeNumberBelow(5, 1) draws from 1..4 and range(3.0f, 1.0f) from 1..3;
// equal bounds return that bound. The generator is our own so that a seed gives the same
// run on every platform and standard library.
#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    uint32_t next();
    /// Whole number from `lo` up to, not including, `hi` (1 and 4 give 1, 2 or 3).
    int32_t wholeNumberBelow(int32_t lo, int32_t hi);
    /// Whole numbers are drawn with wholeNumberBelow, whose name says that
    /// the upper bound is left out.
    int32_t range(int32_t lo, int32_t hi) = delete;
    /// Real number from `lo` to `hi`, both included.
    float range(float lo, float hi);
    /// Real number in [0, 1].
    float value();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle();

private:
    uint64_t seed_ = 1;
    uint64_t s_[2] = {};
};

}  // namespace engine
