// The in-game pause menu, written once for every play-scene manager (the
// Arcade manager, the tutorial manager and the Campaign managers): the four
// pause states, the options list with its three sub-panels, the Back button's
// stored action, the clear-score and quit confirmations, restart and quit.
//
// A manager derives from PlayMenu (or from PlayManager, which adds the clock
// and the XP bar), passes the MenuRules that say where its menu differs, and
// binds these public operations to its buttons. Every operation takes no
// arguments and returns nothing, so a scene can bind any of them.
#pragma once
#include <functional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/depth_of_field.h"
#include "engine/ui/event_system.h"
#include "modes/player_health.h"

namespace engine {
class AudioSource;
}

namespace modes {

/// Where one manager's menu differs from the Arcade one.
struct MenuRules {
    bool subPanelsExclusive = true;      // opening a sub-panel clears the other two flags
    bool confirmClosesSubPanels = true;  // Confirm hides the sub-panels and clears their flags
    bool hasQuitConfirm = true;          // there is a quit confirmation for BackToMenu to hide
    bool advertOnRestart = false;        // Restart asks for the "ShowYS" placement first
};

class PlayMenu : public engine::Behaviour {
public:
    /// The Back button's action: no arguments, no result; empty until a menu operation stores one.
    using GoBack = std::function<void()>;

    // --- scene references ------------------------------------------------------------
    engine::Ref<PlayerHealth> dmg;           // the player's health; its PlayerIsDead picks the pause state
    engine::Ref<engine::GameObject> Player;  // carries the movement controller switched off while paused
    engine::Ref<engine::AudioSource> BGM;    // paused with the menu
    engine::Ref<engine::DepthOfField> dofDep;  // blurs the scene behind the menu of a living player
    engine::Ref<engine::GameObject> Menu, OptionsMenus, GraphicsPanel, AudioPanel, MousePanel;
    engine::Ref<engine::GameObject> confirmPanel, confirm_quit;
    // UI focus targets: the widgets' objects.
    engine::Ref<engine::GameObject> restartButton, graphicsButton, resolutionDropdown, masterSlider,
        mouseXSlider, yesButton, yesButton_quit;
    engine::Ref<engine::EventSystem> eventSystem;

    // --- state -----------------------------------------------------------------------------
    bool isPause = false;  // the menu is open and time is stopped
    bool optionsPressed = false, graphicsPressed = false, audioPressed = false, mousePressed = false;
    GoBack back;                                // the Back button's stored action
    engine::Ref<engine::GameObject> currentGO;  // the widget that last received the UI focus

    // --- operations --------------------------------------------------------------------------
    void ToggleMenu();
    void Options();
    void Graphics();
    void Audio();
    void Mouse();
    void BackButton();
    void BackToOptions();
    void BackToMenu();
    void Confirm();
    void ConfirmQuit();
    void ClearScore();
    void Restart();
    void Quit();

    void describe(engine::Fields& f) override;

    /// True while the pause menu of any manager in the loaded scenes is open: whatever
    /// else ends a freeze (the help overlay, the slow motion of a death) leaves time stopped.
    static bool anyOpen();

protected:
    explicit PlayMenu(MenuRules rules = {}) : rules_(rules) {}

    bool playerIsDead() const { return dmg && dmg->PlayerIsDead; }
    /// The widget takes the UI focus: recorded in currentGO and selected by the event system.
    void focus(const engine::Ref<engine::GameObject>& widget);
    /// Logs the menu references that are not set, under the manager's name.
    void reportMissingMenuRefs(std::string_view owner) const;

private:
    void pauseAlive();
    void resumeAlive();
    void pauseDead();
    void resumeDead();
    void setMovementEnabled(bool on);
    /// Flips one sub-panel's flag and shows exactly that panel when it opened.
    void toggleSubPanel(bool& pressed, const engine::Ref<engine::GameObject>& panel,
                        const engine::Ref<engine::GameObject>& openFocus);
    void hideSubPanels();

    MenuRules rules_;
};

}  // namespace modes
