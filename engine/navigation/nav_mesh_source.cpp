/*
 * Keeps level triangles in local space and marks the scene's mesh dirty when they or the
 * component's enabled state change; the building itself happens later in NavigationWorld. Box and
 * quad are turned into triangles and go through setTriangles, so the index checks and the marking
 * sit in one place.
 */
#include "engine/navigation/nav_mesh_source.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

void NavMeshSource::setTriangles(std::vector<Vec3> vertices, std::vector<int32_t> indices) {
    if (indices.size() % 3 != 0) {
        log("NavMeshSource on \"" + gameObject().name + "\": " + std::to_string(indices.size()) +
            " indices is not a whole number of triangles; the last ones are dropped");
        // With 7 indices, 7 % 3 = 1 is cut off and two triangles remain.
        indices.resize(indices.size() - indices.size() % 3);
    }
    // A rebuild appends all sources to one vertex array and shifts the indices, so a bad one would
    // reach into another source's vertices or past the end.
    for (size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size()) {
            log("NavMeshSource on \"" + gameObject().name + "\": index " + std::to_string(indices[i]) +
                " is out of range; the geometry is ignored");
            // The previous geometry is not kept: the source ends up empty, and a rebuild skips it.
            vertices.clear();
            indices.clear();
            break;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    markDirty();
}

void NavMeshSource::setBox(Vec3 c, Vec3 size) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> v;
    v.reserve(8);
    // The bits of i pick the side on each axis: corner 5 is binary 101, so +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v.push_back({c.x + (i & 1 ? h.x : -h.x), c.y + (i & 2 ? h.y : -h.y), c.z + (i & 4 ? h.z : -h.z)});
    // Outward faces, wound so that the top faces up (bit 0: +x, bit 1: +y, bit 2: +z).
    setTriangles(std::move(v), {
                                   2, 6, 7, 2, 7, 3,  // top
                                   0, 1, 5, 0, 5, 4,  // bottom
                                   0, 4, 6, 0, 6, 2,  // -x
                                   1, 3, 7, 1, 7, 5,  // +x
                                   0, 2, 3, 0, 3, 1,  // -z
                                   4, 5, 7, 4, 7, 6,  // +z
                               });
}

void NavMeshSource::setQuad(Vec3 c, Vec2 size) {
    // The y of the 2D size runs along z. Both triangles are wound to face up; turned over, they
    // would fail the slope test and carry no agent.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    setTriangles({{c.x - hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z - hz}, {c.x + hx, c.y, c.z + hz}, {c.x - hx, c.y, c.z + hz}},
                 {0, 2, 1, 0, 3, 2});
}

std::vector<Vec3> NavMeshSource::worldVertices() const {
    std::vector<Vec3> out;
    out.reserve(vertices_.size());
    const Transform& t = transform();
    for (Vec3 v : vertices_) out.push_back(t.transformPoint(v));
    return out;
}

void NavMeshSource::onEnable() { markDirty(); }
void NavMeshSource::onDisable() { markDirty(); }

void NavMeshSource::markDirty() {
    if (!Engine::exists()) return;
    // A live source brings the service up so that its scene builds on load;
    // one going away only needs to tell a service that already exists.
    NavigationWorld* nav =
        isActiveAndEnabled() ? &NavigationWorld::get() : Engine::current().findService<NavigationWorld>();
    if (nav) nav->markDirty(gameObject().scene());
}

}  // namespace engine
