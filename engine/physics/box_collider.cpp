/*
 * Gives the physics code the box's local shape, halving full edge lengths into half extents.
 */
#include "engine/physics/box_collider.h"

namespace engine {

Collider::Shape BoxCollider::localShape() const {
    Shape s;
    s.kind = Shape::Box;
    s.center = center;
    s.halfExtents = size * 0.5f;
    return s;
}

}  // namespace engine
