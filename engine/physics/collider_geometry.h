// Shape geometry in world space: scaling, closest points and bounds of the
// primitive shapes, and closest points on triangles. Internal to engine/physics.
#pragma once
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"

namespace engine::physics_detail {

/// The shape with object scale applied, still in the object's rotated frame.
Collider::Shape scaledShape(const Collider::Shape& s, Vec3 scale);

/// A scaled primitive placed in the world.
struct WorldShape {
    Collider::Shape shape;  // scaled
    Vec3 center;            // world
    Quat rotation;
};
WorldShape placeShape(const Collider::Shape& local, const Pose& pose);

Vec3 closestPoint(const WorldShape& w, Vec3 p);
Bounds bounds(const WorldShape& w);

/// Nearest point on the surface of a triangle mesh placed at `pose`.
Vec3 closestPointOnMesh(const MeshCollider& m, const Pose& pose, Vec3 p);
Bounds meshBounds(const MeshCollider& m, const Pose& pose);

/// Ray against a placed primitive (`dir` unit length). A ray that starts
/// inside the shape does not hit it. On a hit within `maxT`, fills the
/// distance and the outward surface normal.
bool rayShape(const WorldShape& w, Vec3 origin, Vec3 dir, float maxT, float& t, Vec3& normal);

Vec3 closestPointOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);

/// Half of the straight part of a capsule (0 for a sphere-like one).
float capsuleHalfSegment(const Collider::Shape& s);
Vec3 axisVector(int axis);

}  // namespace engine::physics_detail
