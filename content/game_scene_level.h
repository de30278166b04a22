// The level of "GameScene": ground, walls and obstacles with their surface
// tags, the navigation mesh they feed, the zombie spawner with its spawn
// points, and the wave manager. The scene's own builder adds the player, the
// manager and the HUD around it.
#pragma once

namespace engine {
class World;
}

namespace content {

/// Builds the level into the scene being built.
void buildGameSceneLevel(engine::World& w);

}  // namespace content
