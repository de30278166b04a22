// Scene data: the build table, templates and text resources of the game.
#pragma once
#include "engine/core/world.h"
#include "modes/scene_table.h"

namespace engine {
class Engine;
}

namespace content {

/// Registers every scene, template and resource with an engine.
void registerContent(engine::Engine& e);

/// Adds a scene under its entry of the build table.
void addScene(engine::World& w, const modes::SceneEntry& scene, engine::SceneBuilder build);

// One registration per scene or template family, each in its own file.
void registerBootScene(engine::Engine& e);       // index 0, boot_scene.cpp
void registerStartScreen(engine::Engine& e);     // index 1, start_screen.cpp
void registerLoadingScene(engine::Engine& e);    // index 2, loading_scene.cpp
void registerTutorialScene(engine::Engine& e);   // index 3, tutorial_scene.cpp
void registerGameScene(engine::Engine& e);       // index 4, game_scene.cpp
void registerCampaignScenes(engine::Engine& e);  // index 5 and up, campaign_scenes.cpp
void registerZombieTemplates(engine::Engine& e); // zombie_templates.cpp
void registerWeaponTemplates(engine::Engine& e); // weapon_templates.cpp
void registerPickupTemplates(engine::Engine& e);  // belt_content.cpp
void registerExplosiveTemplates(engine::Engine& e);  // explosive_templates.cpp
void registerDebrisTemplates(engine::Engine& e);     // debris_templates.cpp
void registerEmitterTemplates(engine::Engine& e);    // emitter_templates.cpp
void registerBridgeContent(engine::Engine& e);   // bridge_content.cpp

}  // namespace content
