/*
 * Hands the collider's own centre and radius over as a sphere shape.
 */
#include "engine/physics/sphere_collider.h"

namespace engine {

Collider::Shape SphereCollider::localShape() const {
    Shape s;
    s.kind = Shape::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
