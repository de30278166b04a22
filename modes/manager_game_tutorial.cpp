#include "modes/manager_game_tutorial.h"

#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "modes/scene_refs.h"
#include "modes/pref_keys.h"

namespace {
constexpr float kStepFill = 0.25f;    // four kill steps fill the bar

constexpr modes::MenuRules kTutorialMenu{
    .subPanelsExclusive = false,
    .confirmClosesSubPanels = false,
    .hasQuitConfirm = false,
    .advertOnRestart = false,
};

using modes::reportMissing;
using modes::setShown;
}  // namespace

namespace Arcade {

ManagerGameTutorial::ManagerGameTutorial() : PlayManager(kTutorialMenu, modes::kArcadeTexts) {}

// --- lifecycle --------------------------------------------------------------------------------

void ManagerGameTutorial::onStart() {
    reportMissingRefs("ManagerGameTutorial");
    reportMissing("ManagerGameTutorial", {{"XPTutorial", bool(XPTutorial)},
                                          {"timerObject", bool(timerObject)},
                                          {"WeaponSlots", bool(WeaponSlots)},
                                          {"basicMovement", bool(basicMovement)},
                                          {"objective", bool(objective)},
                                          {"locator", bool(locator)},
                                          {"weaponSpawner", bool(weaponSpawner)}});
    startScore();
    setShown(locator, false);
    setShown(objective, false);
    setShown(XPTutorial, false);
    setShown(timerObject, false);
    setShown(WeaponSlots, false);
    // The scene opens frozen; the player starts it by continuing with E.
    engine::time().timeScale = 0;
    setShown(basicMovement, false);
    if (weaponSpawner) weaponSpawner->setEnabled(false);
}

void ManagerGameTutorial::tick() {
    if (!playerIsDead()) advanceClock();
    killCheck();
    continueOnE();
}

// --- frame steps -------------------------------------------------------------------------------

void ManagerGameTutorial::killCheck() {
    // However many kills arrived since the last tick, they make one step.
    if (OldKillCount == KillCount) return;
    OldKillCount = KillCount;
    XP();
}

void ManagerGameTutorial::continueOnE() {
    if (!engine::TouchInput::getKeyDown("E")) return;
    setShown(basicMovement, false);
    setShown(XPTutorial, false);
    setShown(timerObject, false);
    setShown(WeaponSlots, false);
    // E pressed behind the open pause menu clears the panels but does not resume the game.
    if (!anyOpen()) engine::time().timeScale = 1;
}

// --- experience -----------------------------------------------------------------------------------

void ManagerGameTutorial::XP() {
    const int32_t n = xpShown;
    xpShown = n + 1;
    if (n == 0) freezeWith(XPTutorial);
    else if (n == 1) freezeWith(timerObject);
    else if (n == 2) freezeWith(WeaponSlots);

    // The bar itself holds the progress: what the widget shows, plus a step,
    // read back as the widget clamped it. Quarters add up exactly, so the
    // fourth step after an empty bar lands on 1.
    if (!XPBar) return;
    XPBar->setFillAmount(XPBar->fillAmount() + kStepFill);
    if (XPBar->fillAmount() == 1.0f) completeTutorial();
}

void ManagerGameTutorial::freezeWith(const engine::Ref<engine::GameObject>& panel) {
    engine::time().timeScale = 0;
    setShown(panel, true);
}

void ManagerGameTutorial::completeTutorial() {
    setShown(objective, true);
    engine::prefs().setInt(modes::keys::FirstRunDone, modes::keys::FirstRunGamePlayed);
    setShown(locator, true);
    if (weaponSpawner) weaponSpawner->setEnabled(true);
    levelUp();
}

void ManagerGameTutorial::describe(engine::Fields& f) {
    PlayManager::describe(f);
    f.field("xpShown", xpShown);
}

}  // namespace Arcade
