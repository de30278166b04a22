#include "content/content.h"

#include <utility>

#include "content/belt_content.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "modes/program_run.h"

namespace content {

void addScene(engine::World& w, const modes::SceneEntry& scene, engine::SceneBuilder build) {
    w.addScene(scene.index, scene.name, std::move(build));
}

void registerContent(engine::Engine& e) {
    modes::beginProgramRun();  // a new engine is a new run of the program
    // The game's one mixer: every source plays through one of its groups,
    // each level in decibels (0 is full) on top of "Master".
    e.service<engine::AudioSystem>().mixer =
        engine::AudioMixer::create("MainMixer", {"Master", "BGM", "SFX", "Ambient"});
    registerZombieTemplates(e);
    registerWeaponTemplates(e);
    registerPickupTemplates(e);
    registerExplosiveTemplates(e);
    registerDebrisTemplates(e);
    registerEmitterTemplates(e);
    registerBridgeContent(e);
    registerBootScene(e);
    registerStartScreen(e);
    registerLoadingScene(e);
    registerTutorialScene(e);
    registerGameScene(e);
    registerCampaignScenes(e);
}

}  // namespace content
