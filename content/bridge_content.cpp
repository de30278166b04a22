// The scene-independent objects of the channel and advert bridge, as
// templates the scenes place. The host addresses them by these names, so the
// names are part of the template, not of the scene.
#include "bridge/ad_manager.h"
#include "bridge/kx_ad_manager.h"
#include "bridge/kx_reward_manager.h"
#include "content/content.h"
#include "engine/core/engine.h"

namespace content {

void registerBridgeContent(engine::Engine& e) {
    engine::World& w = e.world();
    // The advert manager with the button binding beside it (added by its reset).
    w.addTemplate("KX_ADManager", [](engine::GameObject& root) {
        root.name = "KX_ADManager";
        root.add<KXADManager>().onReset();
    });
    // Receives the host's rewarded-video reports.
    w.addTemplate("KX_RewardManager", [](engine::GameObject& root) { root.add<KXRewardManager>().onReset(); });
    // The screens' advert manager, for scenes that place it rather than create it on demand.
    w.addTemplate("ADManager", [](engine::GameObject& root) {
        root.name = "ADManager";
        root.add<ADManager>();
    });
}

}  // namespace content
