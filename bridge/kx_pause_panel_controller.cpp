/*
 * Ties the frozen game to the panel's active state: enabling saves the current time scale and sets
 * 0, disabling puts the saved value back. Hiding the panel is therefore enough to end the freeze.
 */
#include "bridge/kx_pause_panel_controller.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace {
engine::Button* continueButton(engine::GameObject& panel) { return panel.getInChildren<engine::Button>(true); }
}  // namespace

void KX_PausePanelController::onEnable() {
    PauseTimeScale = engine::time().timeScale;
    engine::time().timeScale = 0;
    if (auto* b = continueButton(gameObject())) b->interactable = false;
    start("UnlockContinue", UnlockContinue());
}

void KX_PausePanelController::onDisable() { engine::time().timeScale = PauseTimeScale; }

void KX_PausePanelController::onReset() { gameObject().name = std::string(PanelName); }

engine::Sequence KX_PausePanelController::UnlockContinue() {
    // Real time, because onEnable has set the time scale to 0 and a game-time wait would not end.
    co_await waitRealtime(kContinueLock);
    if (auto* b = continueButton(gameObject())) b->interactable = true;
}

void KX_PausePanelController::describe(engine::Fields& f) { f.field("PauseTimeScale", PauseTimeScale); }
