/*
 * Gives the physics code the capsule's local shape; an out-of-range direction is clamped, so 5
 * becomes Z.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

namespace engine {

Collider::Shape CapsuleCollider::localShape() const {
    Shape s;
    s.kind = Shape::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.axis = std::clamp(direction, 0, 2);
    return s;
}

}  // namespace engine
