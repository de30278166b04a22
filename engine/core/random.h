// Seeded random draws. Whole numbers include the lower bound and exclude the
// upper one; real numbers include both. Reversed bounds are swapped first, so
// range(5, 1) draws from 1..4 and range(3.0f, 1.0f) from 1..3; equal bounds
// return that bound. The generator is our own so that a seed gives the same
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
    int32_t range(int32_t lo, int32_t hi);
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
