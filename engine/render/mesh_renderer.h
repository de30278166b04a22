#pragma once
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    /// The mesh drawn: the filter's, or null without a filter.
    MeshRef mesh() const {
        auto* f = gameObject().get<MeshFilter>();
        return f ? f->sharedMesh : nullptr;
    }
};

}  // namespace engine
