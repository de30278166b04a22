// A built navigation mesh: the walkable surface of one scene as convex
// polygons, with the queries agents and game code need.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

/// What the mesh is built from, in world space.
struct NavGeometry {
    std::vector<float> vertices;        // x, y, z per vertex
    std::vector<int32_t> triangles;     // three vertex indices per triangle
    std::vector<uint8_t> walkable;      // per triangle: 1 walkable, 0 obstacle
    struct Footprint {                  // an obstacle's outline seen from above
        std::vector<float> outline;     // x, y, z per corner, convex, counter-clockwise
        float minY = 0, maxY = 0;
        bool operator==(const Footprint&) const = default;
    };
    std::vector<Footprint> footprints;
    bool operator==(const NavGeometry&) const = default;
};

struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    bool operator==(const NavBuildSettings&) const = default;
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh; null (and a log line naming the step) when nothing walkable remains.
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavBuildSettings& settings);

    /// The mesh point nearest `point` within `maxDistance` (horizontally and
    /// vertically); false if there is none.
    bool samplePosition(Vec3 point, float maxDistance, Vec3& hit) const;
    /// The mesh point nearest `point`, searching as wide as the whole mesh.
    bool nearestPoint(Vec3 point, Vec3& hit) const;
    /// As nearestPoint, also giving the polygon (a Detour polygon reference).
    bool nearestPoly(Vec3 point, unsigned int& polygon, Vec3& hit) const;
    int32_t polygonCount() const { return polygons_; }
    const NavBuildSettings& settings() const { return settings_; }

    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    NavBuildSettings settings_;
    Vec3 boundsMin_, boundsMax_;
    int32_t polygons_ = 0;
};

}  // namespace engine
