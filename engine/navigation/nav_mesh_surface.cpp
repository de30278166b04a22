/*
 * Carries a scene's build settings and passes requests on to the NavigationWorld, which uses the
 * first enabled surface it finds in the scene. Enabling or disabling one marks the mesh dirty, as
 * different settings may then apply.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/core/engine.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

bool NavMeshSurface::build() { return NavigationWorld::get().build(gameObject().scene()); }

// More than a getter: a dirty mesh is rebuilt first, and null means that build failed.
const NavMesh* NavMeshSurface::navMesh() const { return NavigationWorld::get().navMesh(gameObject().scene()); }

void NavMeshSurface::onEnable() { markDirty(); }
void NavMeshSurface::onDisable() { markDirty(); }

void NavMeshSurface::markDirty() {
    if (!Engine::exists()) return;
    if (auto* nav = Engine::current().findService<NavigationWorld>()) nav->markDirty(gameObject().scene());
    else if (isActiveAndEnabled()) NavigationWorld::get();  // so that the scene-loaded build happens
}

void NavMeshSurface::describe(Fields& f) {
    f.field("agentRadius", agentRadius)
        .field("agentHeight", agentHeight)
        .field("agentClimb", agentClimb)
        .field("agentMaxSlope", agentMaxSlope)
        .field("cellSize", cellSize)
        .field("cellHeight", cellHeight);
}

}  // namespace engine
