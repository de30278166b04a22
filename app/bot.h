// A simple player bot for headless runs. It keeps away from the pack, circling
// so that the zombies do not corner it, feels ahead for walls and props, turns
// towards the nearest zombie it can see and fires at it (holding the fire
// button of an automatic weapon, tapping it for single shots, pressing reload
// when the magazine is empty), and presses the restart button a moment after
// it has died (after a Campaign death, which shows none, the pause menu's),
// steering the same on-screen axes and buttons a thumb would. It plays every
// play scene: the player's health and weapon are found whatever the mode.
//
// So that long runs go through every part of the game: it throws a grenade
// at a group, walks over ammo boxes and weapon pickups when its rounds or
// grenades run low (and to health packs when hurt), takes a weapon pickup
// that offers itself, and with no zombie in sight walks towards the nearest
// one instead of standing off.
//
// Screens that freeze the game until the player acts (the help overlay, the
// tutorial's lessons) are answered by continueWaitingScreen(), as a player
// would: a tap on the screen, the on-screen key "E".
//
// Its hands are the touch layer's names by default; with `fingers` on it
// plays only through fingers on the on-screen controls' screen positions
// (engine::TouchDriver): the stick, drags on the look pad, the buttons, and
// taps on the menus' and the end panel's buttons.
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
#include "engine/ui/touch_driver.h"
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
    /// Plays through fingers on the on-screen controls instead of the touch layer's names.
    void useFingers(bool on);
    bool fingers() const { return fingers_; }
    /// Told the name of each button the bot presses by name (input that a replay must give again;
    /// a finger's tap is input of its own and is not told).
    std::function<void(const std::string& objectName)> onClick;
    /// How many times the bot has pressed restart.
    int32_t restarts() const { return restarts_; }
    /// Grenades thrown, refill notices seen (an ammo box or pickup stood on), pickups taken with the swap button.
    int32_t grenades() const { return grenades_; }
    int32_t refills() const { return refills_; }
    int32_t swaps() const { return swaps_; }
    /// Reloads of the weapon in hand, whether the reload button or an empty magazine started them.
    int32_t reloads() const { return reloads_; }

private:
    /// Where the pack and the level edge push the player, on the ground plane.
    engine::Vec3 fleeDirection(engine::Vec3 me, float& nearestDistance) const;
    /// When rounds or grenades run low or health is down: the ground direction to the nearest
    /// pickup that helps, if one lies about. Also counts throws and refills as they show.
    std::optional<engine::Vec3> neededRefill(engine::Vec3 me);
    /// The ground direction to the nearest zombie, if it is further than a fight's distance.
    std::optional<engine::Vec3> towardsNearestZombie(engine::Vec3 me) const;
    /// Presses the swap button when a weapon pickup's prompt shows.
    void takePickup();
    /// Looks up the new player's grenades, refill notice and pickup prompt.
    void findBelt();
    /// `want` turned aside until nothing stands close ahead in that direction.
    engine::Vec3 clearDirection(engine::Vec3 me, engine::Vec3 want) const;
    /// Outside a play scene: presses the next button on the way into Arcade once it has stood a moment.
    void walkMenus();
    /// Presses restart once it has been shown a little while; returns whether the player is dead.
    bool restartWhenDead();
    /// Turns towards the nearest zombie in sight and works the weapon's and grenades' buttons;
    /// returns whether one is in sight.
    bool fight(engine::GameObject& player);
    /// Whether a grenade thrown at the target would land among several zombies, far enough off.
    bool worthAGrenade(const engine::GameObject& target, engine::Vec3 eye) const;
    /// The nearest zombie within range with nothing between it and the eye, or null.
    engine::GameObject* nearestVisibleZombie(engine::Vec3 eye) const;
    void releaseWeapon();

    // The bot's hands: the touch layer's names, or fingers on the controls.
    void moveStick(float horizontal, float vertical);
    void turn(float lookX);
    void holdButton(const char* name, bool on);
    void holdMouse(int32_t index, bool on);
    /// Presses a widget (a menu or end-panel button, an on-screen key) as a finger would.
    bool press(engine::GameObject& widget);

    engine::Ref<engine::GameObject> player_;
    engine::Ref<modes::PlayerHealth> health_;
    int64_t lastNudge_ = -1000;  // frame of the last input to a waiting screen
    engine::Ref<engine::Behaviour> weapon_;   // the arm controller in hand, of either mode
    engine::Ref<engine::Behaviour> thrower_;  // the grenade thrower, of either mode
    engine::Ref<engine::GameObject> notice_;  // the belt's refill notice
    engine::Ref<engine::GameObject> prompt_;  // the weapon manager's pickup prompt
    int32_t grenadesHeld_ = 0, grenades_ = 0, refills_ = 0, swaps_ = 0, reloads_ = 0;
    bool wasReloading_ = false;
    bool noticeShown_ = false, promptShown_ = false;
    // The zombies out this frame (plain ones, then bosses), gathered once at the top of a
    // steer and read by both the aim and the flight; the buffers are kept so a frame allocates nothing.
    std::vector<engine::GameObject*> zombies_;
    std::vector<engine::GameObject*> pickups_;
    bool tapped_ = false;  // the fire button went down last frame: single shots need it up again
    double restartShownAt_ = -1;
    bool cancelDown_ = false;  // Cancel was pressed last frame to open the menu after a Campaign death
    engine::Ref<engine::Button> menuButton_;
    double menuShownAt_ = 0;
    int32_t restarts_ = 0;
    bool fingers_ = false;
    engine::TouchDriver driver_;
};

}  // namespace holdout
