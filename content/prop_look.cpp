/*
 * Gives an object its visible body by adding a mesh filter and a renderer whose material is named
 * after the mesh, so "crate" gets "crate_paint".
 */
#include "content/prop_look.h"

#include <string>

#include "engine/render/mesh_renderer.h"

namespace content {

void propLook(engine::GameObject& root, const char* mesh, engine::Vec3 size, engine::Color colour) {
    root.add<engine::MeshFilter>().sharedMesh = engine::Mesh::create(mesh, size);
    root.add<engine::MeshRenderer>().setSharedMaterial(engine::Material::create(std::string(mesh) + "_paint", colour));
}

}  // namespace content
