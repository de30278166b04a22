// The triangles of the game's meshes, made from each mesh's shape and bounds
// when a window first draws it. Nothing headless calls this.
#pragma once
#include "engine/render/mesh.h"

namespace content {

/// The geometry of `mesh`, filling its bounds (an empty bounds gives no triangles).
engine::MeshGeometry meshGeometry(const engine::Mesh& mesh);

}  // namespace content
