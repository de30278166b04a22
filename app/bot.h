// A simple player bot for headless runs. It keeps away from the pack, circling
// so that the zombies do not corner it, feels ahead for walls and props, turns
// towards the nearest zombie it can see and fires at it (holding the fire
// button of an automatic weapon, tapping it for single shots, pressing reload
// when the magazine is empty), and presses the restart button a moment after
// it has died (after a Campaign death, which shows none, the pause menu's),
// steering the same on-screen axes and buttons a thumb would. It plays every
// play scene: the player's health and weapon are found whatever the mode.
//
// Screens that freeze the game until the player acts (the help overlay, the
// tutorial's lessons) are answered by continueWaitingScreen(), as a player
// would: a tap on the screen, the on-screen key "E".
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "modes/player_health.h"
#include "engine/ui/button.h"
#include "weapons/arm_controller.h"

namespace holdout {

class Bot {
public:
    /// Steers for this frame; call before the engine's frame.
    void steer();
    /// When the game stands frozen behind a screen that waits for the player
    /// (not the pause menu), gives it the input it asks for, twice a second;
    /// returns whether such a screen is up.
    bool continueWaitingScreen();
    /// Told the name of each button the bot presses (input that a replay must give again).
    std::function<void(const std::string& objectName)> onClick;
    /// How many times the bot has pressed restart.
    int32_t restarts() const { return restarts_; }

private:
    /// Where the pack and the level edge push the player, on the ground plane.
    engine::Vec3 fleeDirection(engine::Vec3 me, float& nearestDistance) const;
    /// The ground direction to the nearest ammo box or weapon pickup, if one lies about.
    std::optional<engine::Vec3> nearestPickup(engine::Vec3 me) const;
    /// `want` turned aside until nothing stands close ahead in that direction.
    engine::Vec3 clearDirection(engine::Vec3 me, engine::Vec3 want) const;
    /// Outside a play scene: presses the next button on the way into Arcade once it has stood a moment.
    void walkMenus();
    /// Presses restart once it has been shown a little while; returns whether the player is dead.
    bool restartWhenDead();
    /// Turns towards the nearest zombie in sight and works the weapon's buttons.
    void fight(engine::GameObject& player);
    /// The nearest zombie within range with nothing between it and the eye, or null.
    engine::GameObject* nearestVisibleZombie(engine::Vec3 eye) const;
    void releaseWeapon();

    engine::Ref<engine::GameObject> player_;
    engine::Ref<modes::PlayerHealth> health_;
    int64_t lastNudge_ = -1000;  // frame of the last input to a waiting screen
    engine::Ref<engine::Behaviour> weapon_;  // the arm controller in hand, of either mode
    // The zombies out this frame (plain ones, then bosses), gathered once at the top of a
    // steer and read by both the aim and the flight; the buffers are kept so a frame allocates nothing.
    std::vector<engine::GameObject*> zombies_;
    mutable std::vector<engine::GameObject*> pickups_;
    bool tapped_ = false;  // the fire button went down last frame: single shots need it up again
    double restartShownAt_ = -1;
    bool cancelDown_ = false;  // Cancel was pressed last frame to open the menu after a Campaign death
    engine::Ref<engine::Button> menuButton_;
    double menuShownAt_ = 0;
    int32_t restarts_ = 0;
};

}  // namespace holdout
