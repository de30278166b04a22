/*
 * Creates a mesh and paint pair, then attaches it to an object through a filter and a renderer
 * that share the assets rather than copy them.
 */
#include "content/prop_look.h"

#include <string>

#include "engine/render/mesh_renderer.h"

namespace content {

PropLook makePropLook(const char* mesh, engine::Vec3 size, engine::Color colour) {
    // The material's name derives from the mesh's: "crate" gives "crate_paint", whatever the
    // colour.
    return {engine::Mesh::create(mesh, size), engine::Material::create(std::string(mesh) + "_paint", colour)};
}

void propLook(engine::GameObject& root, const PropLook& look) {
    root.add<engine::MeshFilter>().sharedMesh = look.mesh;
    root.add<engine::MeshRenderer>().setSharedMaterial(look.paint);
}

void propLook(engine::GameObject& root, const char* mesh, engine::Vec3 size, engine::Color colour) {
    propLook(root, makePropLook(mesh, size, colour));
}

}  // namespace content
