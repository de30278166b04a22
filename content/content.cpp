#include "content/content.h"

#include <utility>

namespace content {

void addScene(engine::World& w, const modes::SceneEntry& scene, engine::SceneBuilder build) {
    w.addScene(scene.index, scene.name, std::move(build));
}

void registerContent(engine::Engine& e) {
    registerZombieTemplates(e);
    registerWeaponTemplates(e);
    registerBridgeContent(e);
    registerBootScene(e);
    registerStartScreen(e);
    registerLoadingScene(e);
    registerTutorialScene(e);
    registerGameScene(e);
    registerCampaignScenes(e);
}

}  // namespace content
