// The state of the player's health that the rest of the game reads and writes
// whatever the mode: the managers, zombies and spawner stop on PlayerIsDead;
// blasts lower CurrentHealth directly and flash the screen. The full
// behaviour is Damage (modes/damage.h), one form per mode.
#pragma once
#include "engine/core/component.h"

namespace modes {

class PlayerHealth : public engine::Behaviour {
public:
    float MaxHealth = 100;     // full health
    float CurrentHealth = 0;   // set to MaxHealth at start, 0 once dead
    bool PlayerIsDead = false; // set by the death and never cleared: a new run is a new scene

    /// The hit flash: gamepad rumble and a white overlay for 0.1 s of game
    /// time. Start it by name: `start("FlashScreen", FlashScreen())`.
    virtual engine::Sequence FlashScreen() = 0;
};

}  // namespace modes
