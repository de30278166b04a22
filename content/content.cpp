#include "content/content.h"

namespace content {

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
