// The navigation mesh settings of a scene: put one NavMeshSurface on any
// object of the scene. A scene without one builds with the defaults below.
//
// The mesh is built from the scene's enabled NavMeshSource components when the
// scene has loaded, or, for scenes assembled in code, on the first agent use
// after a change. build() rebuilds at once; agents keep their destinations
// across a rebuild and re-plan on the new mesh.
#pragma once
#include "engine/core/component.h"

namespace engine {

class NavMesh;

class NavMeshSurface : public Component {
public:
    float agentRadius = 0.5f;     // clearance kept from walls and obstacles, m
    float agentHeight = 2.0f;     // headroom needed to walk under something, m
    float agentClimb = 0.4f;      // highest step an agent walks up, m
    float agentMaxSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.25f;       // horizontal voxel size; smaller is finer and slower to build, m
    float cellHeight = 0.1f;      // vertical voxel size, m

    /// Builds (or rebuilds) the mesh of this object's scene now. False, with a
    /// log line, when there is nothing walkable or the build fails.
    bool build();
    /// The mesh of this object's scene, or null if it is not built.
    const NavMesh* navMesh() const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "NavMeshSurface"; }

private:
    void markDirty();
};

}  // namespace engine
