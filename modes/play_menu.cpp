/*
 * Freezes a play scene behind its menu and lets it run again. ToggleMenu picks one of four
 * transitions from isPause and the player's death; the button operations show or hide panels, flip
 * the pressed flags and move the UI focus. Opening the options list or a sub-panel also stores in
 * back what BackButton will run, and the MenuRules switch off steps a manager does not have.
 */
#include "modes/play_menu.h"

#include "bridge/ad_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "modes/loading_screen_manager.h"
#include "modes/play_mode.h"
#include "modes/scene_table.h"
#include "modes/scene_refs.h"
#include "modes/pref_keys.h"

namespace modes {

// --- pause states -----------------------------------------------------------------------------

void PlayMenu::ToggleMenu() {
    // The dead pair touches only time, the flag, the menu and, on opening, the focus; music,
    // movement and blur belong to the living pair.
    if (!playerIsDead())
        isPause ? resumeAlive() : pauseAlive();
    else
        isPause ? resumeDead() : pauseDead();
}

void PlayMenu::pauseAlive() {
    if (BGM) BGM->pause();
    engine::time().timeScale = 0;
    isPause = true;
    setShown(Menu, true);
    setMovementEnabled(false);
    if (dofDep) dofDep->setEnabled(true);
}

void PlayMenu::resumeAlive() {
    if (BGM) BGM->unPause();
    engine::time().timeScale = 1;
    isPause = false;
    hideSubPanels();
    setShown(OptionsMenus, false);
    setShown(Menu, false);
    setMovementEnabled(true);
    if (dofDep) dofDep->setEnabled(false);
}

void PlayMenu::pauseDead() {
    engine::time().timeScale = 0;
    isPause = true;
    setShown(Menu, true);
    focus(restartButton);
}

void PlayMenu::resumeDead() {
    isPause = false;
    engine::time().timeScale = 1;
    setShown(Menu, false);
}

void PlayMenu::setMovementEnabled(bool on) {
    if (!Player) return;
    if (auto* controller = Player->get<engine::FirstPersonController>()) controller->setEnabled(on);
}

// --- options list and sub-panels ----------------------------------------------------------------

void PlayMenu::Options() {
    optionsPressed = !optionsPressed;
    setShown(OptionsMenus, optionsPressed);
    focus(optionsPressed ? graphicsButton : restartButton);
    back = [this] { BackToMenu(); };
}

void PlayMenu::Graphics() { toggleSubPanel(graphicsPressed, GraphicsPanel, resolutionDropdown); }
void PlayMenu::Audio() { toggleSubPanel(audioPressed, AudioPanel, masterSlider); }
void PlayMenu::Mouse() { toggleSubPanel(mousePressed, MousePanel, mouseXSlider); }

void PlayMenu::toggleSubPanel(bool& pressed, const engine::Ref<engine::GameObject>& panel,
                              const engine::Ref<engine::GameObject>& openFocus) {
    const bool opening = !pressed;
    // pressed is a reference to one of these three flags, so the clearing must come before the
    // assignment that sets it. With Audio open, a press on Graphics leaves graphicsPressed true
    // and audioPressed false.
    if (opening && rules_.subPanelsExclusive) graphicsPressed = audioPressed = mousePressed = false;
    pressed = opening;
    // Hiding all three first leaves at most one panel on screen, even under rules that let the
    // other flags stay set.
    hideSubPanels();
    setShown(panel, pressed);
    focus(opening ? openFocus : restartButton);
    back = [this] { BackToOptions(); };
}

void PlayMenu::hideSubPanels() {
    setShown(GraphicsPanel, false);
    setShown(AudioPanel, false);
    setShown(MousePanel, false);
}

// --- back action --------------------------------------------------------------------------------

void PlayMenu::BackButton() {
    // Calling an empty std::function throws, and back is empty until Options or a sub-panel button
    // has run.
    if (back) back();
}

void PlayMenu::BackToOptions() {
    // Back climbs one level at a time: the press that leaves a sub-panel lands here, and the next
    // one runs BackToMenu, which hides the options list.
    back = [this] { BackToMenu(); };
    hideSubPanels();
    focus(restartButton);
}

void PlayMenu::BackToMenu() {
    setShown(OptionsMenus, false);
    setShown(confirmPanel, false);
    if (rules_.hasQuitConfirm) setShown(confirm_quit, false);
    focus(restartButton);
}

// --- confirmations, restart and quit --------------------------------------------------------------

void PlayMenu::Confirm() {
    if (rules_.confirmClosesSubPanels) {
        hideSubPanels();
        graphicsPressed = mousePressed = audioPressed = false;
    }
    setShown(confirmPanel, true);
    focus(yesButton);
}

void PlayMenu::ConfirmQuit() {
    setShown(confirm_quit, true);
    focus(yesButton_quit);
}

void PlayMenu::ClearScore() {
    // With the key gone, storedBest reads its default of 0.
    engine::prefs().deleteKey(modes::keys::ZombiesKilled);
    setShown(confirmPanel, false);
    setShown(OptionsMenus, false);
    focus(restartButton);
}

void PlayMenu::Restart() {
    if (rules_.advertOnRestart) ADManager::Instance().ShowYS();
    // The open menu holds time at 0, so it is set running again before the scene load is asked
    // for.
    engine::time().timeScale = 1;
    LoadingScreenManager::LoadScene(engine::world().activeScene().buildIndex());
}

void PlayMenu::Quit() {
    engine::time().timeScale = 1;
    LoadingScreenManager::LoadScene(scenes::Boot.index);
}

// --- focus and references -------------------------------------------------------------------------

void PlayMenu::focus(const engine::Ref<engine::GameObject>& widget) {
    // Recorded even when no event system is set, so currentGO still names the last widget asked
    // for.
    currentGO = widget;
    if (eventSystem) eventSystem->setSelectedGameObject(widget.get());
}

void PlayMenu::reportMissingMenuRefs(std::string_view owner) const {
    reportMissing(owner, {{"dmg", bool(dmg)},
                          {"Player", bool(Player)},
                          {"BGM", bool(BGM)},
                          {"dofDep", bool(dofDep)},
                          {"Menu", bool(Menu)},
                          {"OptionsMenus", bool(OptionsMenus)},
                          {"GraphicsPanel", bool(GraphicsPanel)},
                          {"AudioPanel", bool(AudioPanel)},
                          {"MousePanel", bool(MousePanel)},
                          {"confirmPanel", bool(confirmPanel)},
                          {"restartButton", bool(restartButton)},
                          {"eventSystem", bool(eventSystem)}});
    if (rules_.hasQuitConfirm) reportMissing(owner, {{"confirm_quit", bool(confirm_quit)}});
}

bool PlayMenu::anyOpen() {
    // isPause belongs to one manager but timeScale to the whole game, so each menu is asked; the
    // tutorial's E key relies on this to leave a paused game frozen.
    for (const PlayMenu* m : engine::world().findAll<PlayMenu>())
        if (m->isPause) return true;
    return false;
}

void PlayMenu::describe(engine::Fields& f) {
    f.field("isPause", isPause)
        .field("optionsPressed", optionsPressed)
        .field("graphicsPressed", graphicsPressed)
        .field("audioPressed", audioPressed)
        .field("mousePressed", mousePressed);
}

}  // namespace modes
