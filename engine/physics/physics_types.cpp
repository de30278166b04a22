/*
 * Answers containment, overlap and nearest-point queries for axis-aligned boxes stored as centre
 * and half-size, and grows such a box to cover a point or another box.
 */
#include "engine/physics/physics_types.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::contains(Vec3 p) const {
    Vec3 d = p - center;
    return std::fabs(d.x) <= extents.x && std::fabs(d.y) <= extents.y && std::fabs(d.z) <= extents.z;
}

bool Bounds::intersects(const Bounds& o) const {
    // Summed half-sizes bound the centre distance on each axis; half-sizes 1 and 2 still overlap
    // at distance 3, as touching counts.
    Vec3 d = o.center - center, e = o.extents + extents;
    return std::fabs(d.x) <= e.x && std::fabs(d.y) <= e.y && std::fabs(d.z) <= e.z;
}

Vec3 Bounds::closestPoint(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

void Bounds::encapsulate(Vec3 p) {
    Vec3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

void Bounds::encapsulate(const Bounds& o) {
    encapsulate(o.min());
    encapsulate(o.max());
}

}  // namespace engine
