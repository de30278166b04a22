#pragma once
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"

namespace engine {

/// Holds the mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshRef sharedMesh;
};

}  // namespace engine
