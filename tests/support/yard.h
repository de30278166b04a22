// The flat ground of a test scene: a square box floor with its top at y = 0,
// the walkable quad the navigation mesh is built from, and the surface that builds it.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"

namespace test_support {

/// "Floor", `side` units square and tagged `tag`, and "Navigation" over it.
inline engine::GameObject& buildYard(engine::World& w, float side, const std::string& tag) {
    auto& floor = w.create("Floor");
    floor.tag = tag;
    floor.transform().setPosition({0, -0.5f, 0});
    floor.add<engine::BoxCollider>().size = {side, 1, side};
    floor.add<engine::NavMeshSource>().setQuad({0, 0.5f, 0}, engine::Vec2{side, side});
    w.create("Navigation").add<engine::NavMeshSurface>();
    return floor;
}

}  // namespace test_support
