/*
 * Turns one 64-bit seed into a repeatable stream of draws. All randomness comes from next(), which
 * advances the shared state s_, so the order and number of calls decide what each caller gets. The
 * vector draws retry until a point fits and so use up a varying number of steps.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <utility>

namespace engine {

void Random::reseed(uint64_t seed) {
    seed_ = seed;
    // splitmix64 spreads the seed over the xorshift128+ state
    auto mix = [&seed]() {
        uint64_t z = (seed += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    };
    s_[0] = mix();
    s_[1] = mix();
}

uint32_t Random::next() {
    uint64_t a = s_[0];
    const uint64_t b = s_[1];
    s_[0] = b;
    a ^= a << 23;
    s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
    return static_cast<uint32_t>((s_[1] + b) >> 32);
}

// Scales a 32-bit draw by the width and keeps the high half: for 1 and 4 the width is 3, and a
// draw of 2147483648 gives (2^31 * 3) >> 32 = 1, so the result is 2.
int32_t Random::wholeNumberBelow(int32_t lo, int32_t hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int32_t>(lo + static_cast<int64_t>((static_cast<uint64_t>(next()) * span) >> 32));
}

float Random::value() { return static_cast<float>(next() / 4294967295.0); }

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    // lo + (hi - lo) can round past hi when the draw is at or near 1.
    return std::clamp(lo + (hi - lo) * value(), lo, hi);
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.sqrLength() <= 1.0f) return v;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 v = insideUnitSphere();
        if (v.sqrLength() > 1e-4f) return v.normalized();
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 v{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (v.x * v.x + v.y * v.y <= 1.0f) return v;
    }
}

}  // namespace engine
