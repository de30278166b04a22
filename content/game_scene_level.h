// The level of "GameScene": ground, walls and obstacles with their surface
// tags, the navigation mesh they feed, the zombie spawner with its spawn
// points, and the wave manager. The scene's own builder adds the player, the
// manager and the HUD around it.
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/navigation/nav_mesh_source.h"

namespace engine {
class World;
}

namespace content {

/// Builds the level into the scene being built.
void buildGameSceneLevel(engine::World& w);

/// A static piece of a level: where it stands, its size, and what it is made of.
struct LevelProp {
    const char* name;
    engine::Vec3 center;  // of the box, world space
    engine::Vec3 size;
    const char* surface;  // the surface tag
};

/// A static box with its collider, look and navigation role: walkable ground
/// gives its top face to the navigation mesh, an obstacle cuts its volume out.
engine::GameObject& levelBlock(engine::World& w, engine::Transform& parent, const LevelProp& p, engine::NavArea area);

/// A square of dirt centred on the origin, its top face at y = 0, walled in
/// concrete on all four sides at ±`half`.
struct WalledGround {
    const char* groundName;
    float half, groundThickness, wallHeight, wallThickness;
};
void buildWalledGround(engine::World& w, engine::Transform& parent, const WalledGround& g);

/// The navigation mesh of the zombies' body size, built from the level's blocks.
void buildNavigation(engine::World& w, engine::Transform& level);

}  // namespace content
