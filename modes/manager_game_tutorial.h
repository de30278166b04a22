// The manager of the guided first game, in the scene "Tutorial". It shares the
// clock, the kill and best labels, the pause menu and the weapon-unlocked
// banner with the Arcade manager, but has no waves, no music and no kill pace:
// every kill step adds a quarter of the XP bar, the first three kill steps
// freeze the game behind one explanation panel each until the player
// continues with E, and every full bar completes the tutorial once more
// (objective and locator shown, first run marked done, the weapon spawner
// switched on, one level up).
//
// Its menu differs from the Arcade one: a sub-panel button flips only its own
// flag, Confirm leaves the sub-panels alone, there is no quit confirmation,
// and Restart shows no advert.
//
// Zombies of the tutorial scene add to KillCount; the weapon manager reads
// MaxXP (200 unlocks the second weapon).
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "modes/play_manager.h"

namespace Arcade {

class ManagerGameTutorial : public modes::PlayManager {
public:
    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::GameObject> XPTutorial;     // explains the XP bar (first kill)
    engine::Ref<engine::GameObject> timerObject;    // explains the clock (second kill)
    engine::Ref<engine::GameObject> WeaponSlots;    // shows the weapon slots (third kill)
    engine::Ref<engine::GameObject> basicMovement;  // movement explanation, hidden at start and on continue
    engine::Ref<engine::GameObject> objective;      // shown when the tutorial is complete
    engine::Ref<engine::GameObject> locator;        // a marker shown when the tutorial is complete
    engine::Ref<engine::Behaviour> weaponSpawner;   // the weapon spawner: off until the tutorial is complete

    // --- state -----------------------------------------------------------------------------
    int32_t xpShown = 0;  // kill steps counted so far; picks the explanation panel

    ManagerGameTutorial();

    void onStart() override;
    void tick() override;

    /// One kill step: a panel for the first three, a quarter of the bar each.
    void XP();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::ManagerGameTutorial"; }

private:
    void killCheck();
    void continueOnE();
    void freezeWith(const engine::Ref<engine::GameObject>& panel);
    void completeTutorial();
};

}  // namespace Arcade
