// The title scene's controller: shows and hides the menu pages, moves the UI
// focus so the menus work with a gamepad or keys as well as by touch, runs the
// stored back action on "Cancel", enters the tutorial or the main game through
// the loading scene, resets the best score and quits.
//
// Every page decides between opening and closing by its own pressed flag, not
// by whether its panel is visible: actions that close a page without clearing
// its flag make the next press of that page's button close it again.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class EventSystem;
}

class AudioManager;
class GraphicsManager;
class MouseManager;

class StartScreen : public engine::Behaviour {
public:
    /// An action without arguments or result, bound to one of this screen's operations.
    using BackButton = std::function<void()>;

    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::EventSystem> eventSystem;
    engine::Ref<engine::GameObject> HelpPanel, Credits, OptionsPanel, GraphicsPanel, AudioPanel, MousePanel,
        ConfirmPanel;
    // UI focus targets, one per page.
    engine::Ref<engine::GameObject> resetScoreButton, yesButton_confirm, graphicsButton, helpBackButton,
        creditBackButton, resolutionDropdown, mouseXSlider, masterSlider, killEmbutton;
    engine::Ref<engine::GameObject> resetScorePanel, playPanel;
    // Kept for the scene; the menus do not call them.
    engine::Ref<AudioManager> audioManager;
    engine::Ref<GraphicsManager> graphicsManager;
    engine::Ref<MouseManager> mouseManager;

    // --- state -------------------------------------------------------------------------
    engine::Ref<engine::GameObject> currentGO;  // the widget last given the focus
    BackButton back;                            // run by "Cancel" and BackToMenu; empty at first
    BackButton submit;                          // run by SubmitOption; empty at first
    bool playPressed = false, optionsPressed = false, creditsPressed = false, graphicsPressed = false,
         mousePressed = false, audioPressed = false, resetPressed = false;
    bool quitPressed = false;  // read by TooScared; nothing sets it
    int32_t helpSeen = 0;      // "Help" as read at start

    // --- lifecycle ----------------------------------------------------------------------
    void onStart() override;
    void lateTick() override;

    // --- operations (bound to the buttons) -------------------------------------------------
    void KillZombies();
    void Tutorial();
    void PlayGame();
    void Options();
    void Graphics();
    void Audio();
    void Mouse();
    void BackToOptions();
    void Reset();
    void ResetScore();
    void NoReset();
    void ReadMore();
    void Help();
    void GoBack();
    void TooScared();
    void Confirm();
    void GetBack();
    void BuzzOff();
    void MainMenu();
    void BackToMenu();
    void SubmitOption();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "StartScreen"; }

private:
    /// Opens one options sub-panel alone, focused on `openFocus`, or closes it
    /// again back to the graphics button.
    void toggleSubPanel(bool& pressed, const engine::Ref<engine::GameObject>& panel,
                        const engine::Ref<engine::GameObject>& openFocus);
    /// Records the widget in currentGO and makes it the selected widget.
    void focus(const engine::Ref<engine::GameObject>& widget);
    void backToMainMenu() {
        back = [this] { MainMenu(); };
    }
};
