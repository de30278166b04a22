// A simple player bot for headless runs. It keeps away from the pack, circling
// so that the zombies do not corner it, feels ahead for walls and props, turns
// towards the nearest zombie it can see and fires at it (holding the fire
// button of an automatic weapon, tapping it for single shots, pressing reload
// when the magazine is empty), and presses the restart button a moment after
// it has died, steering the same on-screen axes and buttons a thumb would.
#pragma once
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "modes/damage.h"
#include "weapons/arm_controller.h"

namespace holdout {

class Bot {
public:
    /// Steers for this frame; call before the engine's frame.
    void steer();
    /// How many times the bot has pressed restart.
    int32_t restarts() const { return restarts_; }

private:
    /// Where the pack and the level edge push the player, on the ground plane.
    engine::Vec3 fleeDirection(engine::Vec3 me, float& nearestDistance) const;
    /// `want` turned aside until nothing stands close ahead in that direction.
    engine::Vec3 clearDirection(engine::Vec3 me, engine::Vec3 want) const;
    /// Presses restart once it has been shown a little while; returns whether the player is dead.
    bool restartWhenDead();
    /// Turns towards the nearest zombie in sight and works the weapon's buttons.
    void fight(engine::GameObject& player);
    /// The nearest zombie within range with nothing between it and the eye, or null.
    engine::GameObject* nearestVisibleZombie(engine::Vec3 eye) const;
    void releaseWeapon();

    engine::Ref<engine::GameObject> player_;
    engine::Ref<Arcade::Damage> health_;
    engine::Ref<ArmControllerScript> weapon_;
    bool tapped_ = false;  // the fire button went down last frame: single shots need it up again
    double restartShownAt_ = -1;
    int32_t restarts_ = 0;
};

}  // namespace holdout
