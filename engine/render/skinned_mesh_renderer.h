#pragma once
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Draws an animated (skinned) mesh: bodies, arms, projectiles held in the hand.
class SkinnedMeshRenderer : public Renderer {
public:
    MeshRef sharedMesh;
};

}  // namespace engine
