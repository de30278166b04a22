// Level geometry that feeds its scene's navigation mesh.
//
// Content puts a NavMeshSource on each static piece of level geometry: floors,
// ramps and platforms as Walkable, walls, crates and cars as Obstacle. The
// geometry is in the object's local space and is read (through the object's
// transform at that moment) when the scene's mesh is built; adding, removing,
// enabling, disabling or reshaping a source marks the mesh for a rebuild on
// the next agent use. Moving the object afterwards does not: level geometry is
// static.
//
// Walkable triangles carry agents where their slope allows. Obstacle
// triangles never do, and an obstacle also blocks the whole of its footprint
// (the convex outline of its vertices seen from above) so that no agent ends
// up on an island inside a wall.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class NavArea : uint8_t { Walkable, Obstacle };

class NavMeshSource : public Component {
public:
    NavArea area = NavArea::Walkable;

    /// Replaces the geometry with triangles (three indices each) in local space.
    void setTriangles(std::vector<Vec3> vertices, std::vector<int32_t> indices);
    /// Replaces the geometry with a box of `size` around `center`, in local space.
    void setBox(Vec3 center, Vec3 size);
    /// A horizontal rectangle of `size.x` by `size.z` around `center` (a floor).
    void setQuad(Vec3 center, Vec2 size);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int32_t>& indices() const { return indices_; }
    /// Vertices in world space, through the object's current transform.
    std::vector<Vec3> worldVertices() const;

    void onEnable() override;
    void onDisable() override;

private:
    void markDirty();
    std::vector<Vec3> vertices_;
    std::vector<int32_t> indices_;
};

}  // namespace engine
