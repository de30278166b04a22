/*
 * Shows and hides the title scene's panels in answer to button presses. Opening a page hides the
 * pages that compete with it, updates the pressed flags that steer the next press, and passes the
 * selection to a widget through focus(), which also records it for GoBack. Many operations finish
 * by storing MainMenu as the back action, which lateTick runs on "Cancel" and BackToMenu runs on
 * demand. Play and tutorial leave the scene through LoadingScreenManager, while help, first-run
 * progress and the kill score live in the engine's preferences.
 */
#include "shell/start_screen.h"

#include "bridge/ad_manager.h"
#include "engine/core/engine.h"
#include "engine/input/touch_input.h"
#include "engine/ui/event_system.h"
#include "modes/loading_screen_manager.h"
#include "modes/scene_table.h"
#include "modes/scene_refs.h"
#include "modes/pref_keys.h"

using modes::setShown;

// --- lifecycle ------------------------------------------------------------------------------------

void StartScreen::onStart() {
    helpSeen = engine::prefs().getInt(modes::keys::Help, 0);
    setShown(ConfirmPanel, false);
    // playPressed starts false, so its panel has to start hidden as well; otherwise the first
    // press would "open" a panel already on view.
    setShown(playPanel, false);
    // A game left paused must not carry its pause into the menus.
    engine::time().timeScale = 1;
    setShown(HelpPanel, false);
    setShown(OptionsPanel, false);
}

void StartScreen::lateTick() {
    // `back` stays empty until an operation stores an action, and calling an empty std::function
    // throws, hence the test.
    if (engine::TouchInput::getButtonDown("Cancel") && back) back();
}

// --- play ---------------------------------------------------------------------------------------------

void StartScreen::KillZombies() {
    // The first press finds playPressed false and takes the else branch, which shows playPanel and
    // closes options and credits along with their flags. The second finds it true and just hides
    // playPanel.
    if (playPressed) {
        setShown(playPanel, false);
        playPressed = false;
    } else {
        setShown(ConfirmPanel, false);
        setShown(playPanel, true);
        optionsPressed = false;
        setShown(OptionsPanel, false);
        creditsPressed = false;
        setShown(Credits, false);
        playPressed = true;
    }
    backToMainMenu();
}

void StartScreen::Tutorial() {
    LoadingScreenManager::LoadScene(modes::scenes::Tutorial.index);
    backToMainMenu();
}

void StartScreen::PlayGame() {
    ADManager::Instance().ShowStartGame();
    // The marker moves on only from FirstRunGraphicsDone; at any other stage it is left alone.
    engine::Prefs& p = engine::prefs();
    if (p.getInt(modes::keys::FirstRunDone, 0) == modes::keys::FirstRunGraphicsDone)
        p.setInt(modes::keys::FirstRunDone, modes::keys::FirstRunGamePlayed);
    LoadingScreenManager::LoadScene(modes::scenes::GameScene.index);
    backToMainMenu();
}

// --- options and the settings panels ---------------------------------------------------------------

void StartScreen::Options() {
    // Stands before the branch, so it runs on the press that closes the options as well as on the
    // one that opens them.
    ADManager::Instance().ShowCtrl();
    if (optionsPressed) {
        optionsPressed = false;
        setShown(playPanel, false);
        setShown(OptionsPanel, false);
    } else {
        setShown(ConfirmPanel, false);
        playPressed = false;
        optionsPressed = true;
        creditsPressed = false;
        setShown(playPanel, false);
        setShown(OptionsPanel, true);
    }
    setShown(Credits, false);
    focus(graphicsButton);
    backToMainMenu();
}

// Each button passes its own flag by reference, so toggleSubPanel can both read and change it.
void StartScreen::Graphics() { toggleSubPanel(graphicsPressed, GraphicsPanel, resolutionDropdown); }
void StartScreen::Audio() { toggleSubPanel(audioPressed, AudioPanel, masterSlider); }

void StartScreen::Mouse() {
    // The mouse panel stands where the play panel does.
    if (!mousePressed) setShown(playPanel, false);
    // This flips mousePressed, so the test above has to come first to see whether the press is an
    // opening one.
    toggleSubPanel(mousePressed, MousePanel, mouseXSlider);
}

void StartScreen::toggleSubPanel(bool& pressed, const engine::Ref<engine::GameObject>& panel,
                                 const engine::Ref<engine::GameObject>& openFocus) {
    if (pressed) {
        pressed = false;
        setShown(panel, false);
        focus(graphicsButton);
    } else {
        // `pressed` refers to one of these three flags, so it must be set after they are cleared.
        // In the other order the opened panel's flag would end up false, and its next press would
        // open it again instead of closing it.
        graphicsPressed = audioPressed = mousePressed = false;
        pressed = true;
        // The panel to skip is recognised by address, which works because the callers pass the
        // member references themselves, not copies.
        for (const engine::Ref<engine::GameObject>* other : {&GraphicsPanel, &AudioPanel, &MousePanel})
            if (other != &panel) setShown(*other, false);
        setShown(panel, true);
        focus(openFocus);
    }
    backToMainMenu();
}

void StartScreen::BackToOptions() {
    setShown(GraphicsPanel, false);
    setShown(MousePanel, false);
    setShown(AudioPanel, false);
    focus(graphicsButton);
    backToMainMenu();
}

// --- best score ---------------------------------------------------------------------------------------

void StartScreen::Reset() {
    if (resetPressed) {
        resetPressed = false;
        setShown(resetScorePanel, false);
        focus(graphicsButton);
    } else {
        resetPressed = true;
        setShown(resetScorePanel, true);
        // Each sub-panel is closed together with its flag, so the next press of its button opens
        // it.
        setShown(AudioPanel, false);
        audioPressed = false;
        setShown(MousePanel, false);
        mousePressed = false;
        setShown(GraphicsPanel, false);
        graphicsPressed = false;
        focus(resetScoreButton);
    }
}

void StartScreen::ResetScore() {
    // Removes the entry instead of storing a zero, so later reads fall back to their own default.
    engine::prefs().deleteKey(modes::keys::ZombiesKilled);
    setShown(resetScorePanel, false);
}

void StartScreen::NoReset() { setShown(resetScorePanel, false); }

// --- credits and help ---------------------------------------------------------------------------------

void StartScreen::ReadMore() {
    if (creditsPressed) {
        creditsPressed = false;
        setShown(Credits, false);
        setShown(playPanel, false);
        setShown(OptionsPanel, false);
    } else {
        setShown(ConfirmPanel, false);
        playPressed = false;
        // With KillZombies and Options this keeps at most one of playPressed, optionsPressed and
        // creditsPressed true, as each opening press clears the other two.
        creditsPressed = true;
        setShown(Credits, true);
        setShown(playPanel, false);
        setShown(OptionsPanel, false);
        optionsPressed = false;
    }
    focus(creditBackButton);
    backToMainMenu();
}

void StartScreen::Help() {
    setShown(HelpPanel, true);
    setShown(playPanel, false);
    focus(helpBackButton);
    // Copies the action held at this moment: a later change to `back` does not reach `submit`, and
    // an empty `back` leaves SubmitOption with nothing to run.
    submit = back;
}

void StartScreen::GoBack() {
    setShown(HelpPanel, false);
    setShown(playPanel, false);
    // Selects the recorded widget directly, without focus(), because currentGO already holds it.
    if (eventSystem) eventSystem->setSelectedGameObject(currentGO.get());
}

// --- quitting -----------------------------------------------------------------------------------------

void StartScreen::TooScared() {
    if (quitPressed) {
        setShown(ConfirmPanel, false);
        focus(killEmbutton);
    } else {
        setShown(ConfirmPanel, true);
        setShown(playPanel, false);
        setShown(OptionsPanel, false);
        setShown(Credits, false);
        // The panels were just hidden, so their flags go too; the next press of any of those
        // buttons then opens its page.
        creditsPressed = playPressed = optionsPressed = false;
        focus(yesButton_confirm);
    }
}

void StartScreen::Confirm() {
    setShown(ConfirmPanel, true);
    setShown(playPanel, false);
    focus(yesButton_confirm);
    // Lets "Cancel" dismiss the question, since MainMenu hides ConfirmPanel.
    backToMainMenu();
}

void StartScreen::GetBack() {
    setShown(ConfirmPanel, false);
    setShown(playPanel, false);
    focus(killEmbutton);
}

void StartScreen::BuzzOff() {
    setShown(playPanel, false);
    engine::Engine::current().requestQuit();
}

// --- main menu and the stored actions ----------------------------------------------------------------

void StartScreen::MainMenu() {
    // Leaves `back` in place, so a repeated "Cancel" comes here again and gives the same result.
    setShown(ConfirmPanel, false);
    setShown(Credits, false);
    setShown(HelpPanel, false);
    setShown(OptionsPanel, false);
    setShown(playPanel, false);
    focus(killEmbutton);
}

void StartScreen::BackToMenu() {
    if (back) back();
}

void StartScreen::SubmitOption() {
    if (submit) submit();
}

void StartScreen::focus(const engine::Ref<engine::GameObject>& widget) {
    // Recorded before the eventSystem test, so currentGO is current even when no event system is
    // attached.
    currentGO = widget;
    if (eventSystem) eventSystem->setSelectedGameObject(widget.get());
}

void StartScreen::describe(engine::Fields& f) {
    f.field("playPressed", playPressed)
        .field("optionsPressed", optionsPressed)
        .field("creditsPressed", creditsPressed)
        .field("graphicsPressed", graphicsPressed)
        .field("mousePressed", mousePressed)
        .field("audioPressed", audioPressed)
        .field("resetPressed", resetPressed)
        .field("quitPressed", quitPressed)
        .field("helpSeen", helpSeen);
}
