/*
 * Takes in triangle data as a whole or not at all. The old mesh is dropped first, then index
 * count, vertices and indices are checked in turn, and the new arrays are stored once everything
 * has passed.
 */
#include "engine/physics/mesh_collider.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int32_t> triangles) {
    // Counts up even when the new data is refused, because the old mesh is gone by then and the
    // stored one has changed to empty.
    ++version_;
    vertices_.clear();
    triangles_.clear();
    shapeChanged();
    if (triangles.size() % 3 != 0) {
        log("MeshCollider: " + std::to_string(triangles.size()) + " indices is not a whole number of triangles; mesh left empty");
        return;
    }
    for (Vec3 v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            log("MeshCollider: vertex " + v.str() + " is not a number; mesh left empty");
            return;
        }
    // With 4 vertices, index 3 passes and 4 is refused. The sign is tested before the cast, which
    // would turn -1 into a huge value.
    for (int32_t i : triangles)
        if (i < 0 || size_t(i) >= vertices.size()) {
            log("MeshCollider: triangle index " + std::to_string(i) + " outside " + std::to_string(vertices.size()) +
                " vertices; mesh left empty");
            return;
        }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
}

Collider::Shape MeshCollider::localShape() const {
    Shape s;
    s.kind = Shape::Mesh;
    return s;
}

}  // namespace engine
