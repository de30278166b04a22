// A mesh asset, shared by every filter and renderer that draws it.
//
// Headless a mesh is a name, bounds and a shape kind; the triangles are only
// made by a window backend, from the shape and the bounds, when it first
// draws the mesh (see MeshGeometry), so a headless frame never pays for them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// What a mesh looks like, filled out to its bounds: a box, a capsule standing
/// on its long axis, a sphere, an upright cylinder, a flat plane on its top
/// face, a low-poly standing figure (zombies, bosses), a gun lying along +z,
/// or the player's two forearms reaching forward to it.
enum class MeshShape : uint8_t { Box, Capsule, Sphere, Cylinder, Plane, Figure, Gun, Arms };

/// Triangles in the mesh's own space, with outward normals per vertex.
struct MeshGeometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;
};

class Mesh {
public:
    std::string name;
    Vec3 boundsCenter;
    Vec3 boundsSize = Vec3::one();
    MeshShape shape = MeshShape::Box;
    int32_t vertexCount = 0;

    static std::shared_ptr<Mesh> create(std::string name, Vec3 boundsSize = Vec3::one(),
                                        MeshShape shape = MeshShape::Box, Vec3 boundsCenter = {}) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->boundsSize = boundsSize;
        m->shape = shape;
        m->boundsCenter = boundsCenter;
        return m;
    }
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
