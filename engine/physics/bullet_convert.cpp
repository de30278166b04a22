#include "engine/physics/bullet_convert.h"

namespace engine::physics_detail {

Pose worldPose(const Transform& t) {
    Pose p{t.localPosition, t.localRotation, t.localScale};
    for (const Transform* up = t.parent(); up; up = up->parent()) {
        p.position = up->localRotation * engine::scale(up->localScale, p.position) + up->localPosition;
        p.rotation = up->localRotation * p.rotation;
        p.scale = engine::scale(up->localScale, p.scale);
    }
    return p;
}

}  // namespace engine::physics_detail
