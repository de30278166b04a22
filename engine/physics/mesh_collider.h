// A triangle mesh for level geometry. It never simulates as part of a moving
// body: on an object with a Rigidbody it follows that body's transform like a
// kinematic shape and does not collide with other static geometry.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    /// Replaces the mesh: vertices in the object's local frame, three indices per triangle.
    /// Out-of-range indices are logged and the mesh is left empty.
    void setMesh(std::vector<Vec3> vertices, std::vector<int32_t> triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& triangles() const { return triangles_; }
    size_t triangleCount() const { return triangles_.size() / 3; }
    /// Raised by every setMesh, so the world knows when to rebuild.
    uint32_t meshVersion() const { return version_; }

    Shape localShape() const override;

private:
    friend class PhysicsWorld;
    std::vector<Vec3> vertices_;
    std::vector<int32_t> triangles_;
    uint32_t version_ = 0;
};

}  // namespace engine
