/*
 * Turns world-space triangles into a Detour navigation mesh by way of Recast, then answers
 * nearest-point queries on it. Building is one chain in a fixed order: voxelize, filter, block
 * obstacle footprints, erode by the agent radius, cut into regions and polygons, pack into a
 * single Detour tile. A step that fails logs its name and ends the build with null, so a NavMesh
 * that build() returns has its mesh, query and filter ready. The query methods are const and go
 * through those three.
 */
#include "engine/navigation/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/core/log.h"

namespace engine {

namespace {

// Set on polygons that are still walkable and required by the query filter, so a polygon with
// flags 0 is invisible to queries.
constexpr unsigned short kWalkFlag = 1;
// Six is also the most vertices Detour accepts per polygon.
constexpr int kMaxVertsPerPoly = 6;
// Size of the query's node pool; a path search that runs out of nodes ends with a partial path.
constexpr int kQueryNodes = 4096;

// Recast reports problems through its context; ours forwards errors to the log.
class BuildContext : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) engine::log(std::string("navmesh build: ") + msg);
    }
};

// Owns the intermediate Recast data of one build.
struct Intermediates {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    // Runs on the early returns of build as well. The finished mesh keeps no pointer in here,
    // because dtCreateNavMeshData copies what it needs.
    ~Intermediates() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

std::unique_ptr<NavMesh> fail(const char* step) {
    log(std::string("navmesh build failed: ") + step);
    return nullptr;
}

rcConfig makeConfig(const NavBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // World units become whole cells. Height and radius round up and climb rounds down, so the
    // voxel agent is never smaller or a better climber than the real one. The defaults give 2.0 /
    // 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.5 / 0.25 = 2 of radius.
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at a cell size of 0.25, isolated patches under 64 cells (4 m²)
    // are dropped and regions under 400 cells (25 m²) are merged into a neighbour where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = kMaxVertsPerPoly;
    c.detailSampleDist = c.cs * 6.0f;
    c.detailSampleMaxError = c.ch;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// Has to pass before makeConfig, which divides by both cell sizes. Radius and climb may be 0, and
// the finite tests also turn NaN away.
bool sane(const NavBuildSettings& s) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    return positive(s.cellSize) && positive(s.cellHeight) && positive(s.agentHeight) &&
           std::isfinite(s.agentRadius) && s.agentRadius >= 0 && std::isfinite(s.agentClimb) &&
           s.agentClimb >= 0 && std::isfinite(s.agentMaxSlope);
}

}  // namespace

// Defined here because the unique_ptr to dtQueryFilter needs the complete type, which the header
// only forward-declares.
NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    // The query points into the mesh, so it goes first. Both calls accept null, which lets build()
    // drop a half-made object.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& g, const NavBuildSettings& s) {
    const int nv = static_cast<int>(g.vertices.size() / 3);
    const int nt = static_cast<int>(g.triangles.size() / 3);
    // Comes before the bounds, since rcCalcBounds reads the first vertex without checking that
    // there is one.
    if (nt == 0) {
        return fail("no level geometry");
    }
    if (!sane(s)) {
        return fail("agent or cell settings are not positive numbers");
    }

    float bmin[3], bmax[3];
    rcCalcBounds(g.vertices.data(), nv, bmin, bmax);
    // Headroom above the highest floor so agents standing on it fit in the grid.
    bmax[1] += s.agentHeight;
    // Span tops round up to the next cell; starting the grid just under a
    // cell boundary puts floors at whole cell heights (the ground at 0)
    // exactly where they are instead of a cell above.
    bmin[1] -= s.cellHeight * 0.99f;
    // Width and height count cells along x and z. A 1000 m square at a cell size of 0.25 is 4000
    // by 4000, exactly the 16,000,000 allowed below; the product is taken in 64 bits so that it
    // cannot overflow.
    rcConfig cfg = makeConfig(s, bmin, bmax);
    // A grid past this size is a content mistake (a stray vertex far away), not a level.
    if (static_cast<int64_t>(cfg.width) * cfg.height > 16'000'000) {
        return fail("level bounds too large for the cell size");
    }

    BuildContext ctx;
    Intermediates im;

    // 1. Rasterize: walkable triangles where their slope allows, obstacles never.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // Only raises triangles below the slope limit to walkable and leaves the others alone, hence
    // the null areas to start from.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt,
                            areas.data());
    // Follows the slope test, which would otherwise leave the flat top of a crate walkable.
    // Triangles past the end of the walkable list keep what their slope gave them.
    for (int i = 0; i < nt; ++i)
        if (i < static_cast<int>(g.walkable.size()) && !g.walkable[static_cast<size_t>(i)]) areas[static_cast<size_t>(i)] = RC_NULL_AREA;
    if (!rcCreateHeightfield(&ctx, *im.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    // Obstacle triangles are rasterized too: their spans carry no agent but still take away
    // headroom.
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *im.solid,
                              cfg.walkableClimb))
        return fail("rasterization");

    // 2. Drop what an agent cannot stand on: ledges, low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *im.solid);
    // The filter above can make a low step walkable again, so it runs before these two, which may
    // still reject that step.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *im.solid);

    // 3. Obstacle footprints block the floor under them, then everything is
    //    shrunk by the agent radius so agents keep clear of walls.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *im.solid, *im.compact))
        return fail("compact heightfield");
    // The blocked volume starts one climb height below the obstacle, so a crate whose base is at 0
    // also blocks floor down to -0.4 with the default climb.
    for (const auto& fp : g.footprints)
        rcMarkConvexPolyArea(&ctx, fp.outline.data(), static_cast<int>(fp.outline.size() / 3),
                             fp.minY - s.agentClimb, fp.maxY, RC_NULL_AREA, *im.compact);
    // Has to follow the footprints so that the radius is kept from their edges as well.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *im.compact)) return fail("erosion");

    // 4. Regions, contours, polygons.
    if (!rcBuildDistanceField(&ctx, *im.compact)) return fail("distance field");
    // Partitions along the distance field computed just above. The border is 0 because the whole
    // scene is one tile.
    if (!rcBuildRegions(&ctx, *im.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");
    if (!rcBuildContours(&ctx, *im.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *im.contours))
        return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *im.contours, cfg.maxVertsPerPoly, *im.polys)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *im.polys, *im.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *im.detail))
        return fail("detail mesh");
    // Detour would refuse both of these cases anyway; testing here puts the real cause in the log.
    // Vertex indices are 16 bits wide, with 0xffff reserved for an empty slot.
    if (im.polys->npolys == 0) return fail("nothing walkable is left");
    if (im.polys->nverts >= 0xffff) return fail("too many vertices for one tile");
    for (int i = 0; i < im.polys->npolys; ++i)
        im.polys->flags[i] = im.polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // 5. Detour data.
    dtNavMeshCreateParams p{};
    // These pointers are only borrowed, so the intermediates must live until the data is created.
    // Vertices are in cells; bmin, cs and ch turn them back into world space.
    p.verts = im.polys->verts;
    p.vertCount = im.polys->nverts;
    p.polys = im.polys->polys;
    p.polyAreas = im.polys->areas;
    p.polyFlags = im.polys->flags;
    p.polyCount = im.polys->npolys;
    p.nvp = im.polys->nvp;
    p.detailMeshes = im.detail->meshes;
    p.detailVerts = im.detail->verts;
    p.detailVertsCount = im.detail->nverts;
    p.detailTris = im.detail->tris;
    p.detailTriCount = im.detail->ntris;
    // World units here, unlike the cell counts in cfg.
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentClimb;
    rcVcopy(p.bmin, im.polys->bmin);
    rcVcopy(p.bmax, im.polys->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most of the tile's polygons.
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return fail("detour data");

    auto nav = std::unique_ptr<NavMesh>(new NavMesh());
    nav->mesh_ = dtAllocNavMesh();
    // The flag hands the buffer to the mesh once init succeeds. Until then it belongs to this
    // function, which is why the failure path frees it; later failures leave that to the NavMesh
    // destructor.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("detour mesh");
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kQueryNodes))) return fail("query");
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(kWalkFlag);
    nav->settings_ = s;
    // Kept for nearestPoly, which sizes its widest search box from them.
    nav->boundsMin_ = {p.bmin[0], p.bmin[1], p.bmin[2]};
    nav->boundsMax_ = {p.bmax[0], p.bmax[1], p.bmax[2]};
    nav->polygons_ = p.polyCount;
    return nav;
}

// nearestPoly hands references out as plain unsigned int; a Detour built with 64-bit references
// would have them cut short.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "polygon references are 32-bit");

bool NavMesh::samplePosition(Vec3 point, float maxDistance, Vec3& hit) const {
    // Written as a negation so that a NaN distance is refused too.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z) || !(maxDistance >= 0))
        return false;
    const float c[3] = {point.x, point.y, point.z};
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float out[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both have to
    // be tested.
    if (dtStatusFailed(query_->findNearestPoly(c, ext, filter_.get(), &ref, out)) || !ref) return false;
    Vec3 found{out[0], out[1], out[2]};
    // The search covers a box, the promise is a radius: with a distance of 3, a point 2.5 away in
    // both x and z lies in the box but is 3.54 away and is refused.
    if ((found - point).sqrLength() > maxDistance * maxDistance) return false;
    hit = found;
    return true;
}

bool NavMesh::nearestPoint(Vec3 point, Vec3& hit) const {
    unsigned int ref = 0;
    return nearestPoly(point, ref, hit);
}

bool NavMesh::nearestPoly(Vec3 point, unsigned int& polygon, Vec3& hit) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    const float c[3] = {point.x, point.y, point.z};
    float out[3];
    dtPolyRef ref = 0;
    // Near points are the common case, and a small box is much cheaper to search.
    const float near[3] = {2.0f, 4.0f, 2.0f};
    if (dtStatusFailed(query_->findNearestPoly(c, near, filter_.get(), &ref, out)) || !ref) {
        // Otherwise a box around the point that holds the whole mesh.
        const float ext[3] = {
            std::max(std::fabs(point.x - boundsMin_.x), std::fabs(point.x - boundsMax_.x)) + 1.0f,
            std::max(std::fabs(point.y - boundsMin_.y), std::fabs(point.y - boundsMax_.y)) + 1.0f,
            std::max(std::fabs(point.z - boundsMin_.z), std::fabs(point.z - boundsMax_.z)) + 1.0f,
        };
        // For a mesh spanning x from -50 to 50 and a point at 60, the half extent is 110 + 1 =
        // 111, so the box reaches back to -51 and takes in the whole mesh.
        if (dtStatusFailed(query_->findNearestPoly(c, ext, filter_.get(), &ref, out)) || !ref) return false;
    }
    polygon = ref;
    hit = {out[0], out[1], out[2]};
    return true;
}

}  // namespace engine
