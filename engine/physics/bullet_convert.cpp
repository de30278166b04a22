/*
 * Composes a world pose by folding each ancestor's local transform onto the result, from the
 * nearest parent up to the root.
 */
#include "engine/physics/bullet_convert.h"

namespace engine::physics_detail {

Pose worldPose(const Transform& t, uint64_t* lineage) {
    Pose p{t.localPosition, t.localRotation, t.localScale};
    uint64_t h = 1469598103934665603ull;
    for (const Transform* up = t.parent(); up; up = up->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(up)) * 1099511628211ull;
        // Scale, rotate, then translate: (1,0,0) under an unrotated parent at (5,0,0) with scale 2
        // lands at (7,0,0).
        p.position = up->localRotation * engine::scale(up->localScale, p.position) + up->localPosition;
        p.rotation = up->localRotation * p.rotation;
        p.scale = engine::scale(up->localScale, p.scale);
    }
    if (lineage) *lineage = h;
    return p;
}

}  // namespace engine::physics_detail
