/*
 * Gives the Campaign scene its pause menu, built on PlayMenu with restart adverts off and its
 * panels hidden.
 */
#include "modes/game_manager.h"

#include "engine/core/engine.h"
#include "modes/scene_refs.h"

namespace modes {

namespace {
constexpr MenuRules kCampaignMenu{.advertOnRestart = false};
}  // namespace

GameManager::GameManager() : PlayMenu(kCampaignMenu) {}

void GameManager::onCreate() {
    setShown(confirmPanel, false);
    // Clears any slowed or stopped time still in force.
    engine::time().timeScale = 1;
}

void GameManager::onStart() {
    reportMissingMenuRefs("GameManager");
    setShown(OptionsMenus, false);
    setShown(Menu, false);
}

}  // namespace modes
