/*
 * Puts a Campaign scene's pause menu into its closed state, with its panels hidden and time at
 * normal speed, under rules that turn the restart advert off.
 */
#include "modes/game_manager.h"

#include "engine/core/engine.h"
#include "modes/scene_refs.h"

namespace {
constexpr modes::MenuRules kCampaignMenu{.advertOnRestart = false};
using modes::setShown;
}  // namespace

namespace Campaign {

GameManager::GameManager() : PlayMenu(kCampaignMenu) {}

void GameManager::onCreate() {
    setShown(confirmPanel, false);
    engine::time().timeScale = 1;
}

void GameManager::onStart() {
    reportMissingMenuRefs("GameManager");
    setShown(OptionsMenus, false);
    setShown(Menu, false);
}

}  // namespace Campaign
