// A fired projectile (a rocket, a launcher grenade or an arrow): launched
// along its nose, it turns to fly nose-first, and at its first impact leaves
// the effect of the surface it hit and blasts everything around it. A rocket
// is gone with its blast; an arrow stays stuck, kinematic, until its time is up.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "explosives/blast.h"

class ProjectileScript : public engine::Behaviour, public explosives::BlastProp, public explosives::SurfaceExplosions {
public:
    /// Health a projectile's blast takes from each zombie in range, however close.
    static constexpr float kZombieDamage = 50;
    /// Upward lift of the blast's push on loose bodies.
    static constexpr float kUpwardsModifier = 3;

    // --- scene values ------------------------------------------------------------------------
    float force = 5000;       // launch force
    float despawnTime = 30;   // seconds until the projectile removes itself
    float radius = 50;        // blast radius
    float power = 250;        // push of the blast on loose bodies
    bool isArrow = false;     // sticks where it hits instead of disappearing

    void onStart() override;
    void physicsTick() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ProjectileScript"; }

private:
    bool landed_ = false;  // an arrow blasts once, at its first hit
};
