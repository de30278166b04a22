// The visible body of a small prop: a mesh of a given size and a material.
#pragma once
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

/// A prop's mesh and paint: assets, made once and worn by every clone of a template.
struct PropLook {
    engine::MeshRef mesh;
    engine::MaterialRef paint;
};
PropLook makePropLook(const char* mesh, engine::Vec3 size, engine::Color colour);

void propLook(engine::GameObject& root, const PropLook& look);
/// With a look made for this object alone.
void propLook(engine::GameObject& root, const char* mesh, engine::Vec3 size, engine::Color colour);

}  // namespace content
