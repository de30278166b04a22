// An explosive barrel: it blows up at the end of the frame in which its
// `explode` flag is first seen, whoever set it (a shot, a grenade, a fired
// projectile, another barrel's blast), so a row of barrels goes off one per
// frame. It leaves its wreck and an explosion effect and is hidden, not
// destroyed.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "explosives/blast.h"

class ExplosiveBarrelScript : public engine::Behaviour, public explosives::BlastProp {
public:
    // --- scene values ------------------------------------------------------------------------
    float explosionRadius = 12.5f;
    float explosionForce = 4000;    // push force and damage numerator
    std::string explosionPrefab;        // explosion effect template
    std::string destroyedBarrelPrefab;  // wreck template

    // --- state ---------------------------------------------------------------------------------
    bool explode = false;         // set by whoever hits the barrel
    bool routineStarted = false;  // the explosion sequence has started

    void tick() override;

    /// Waits for the end of the frame, then the blast.
    engine::Sequence Explode();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "ExplosiveBarrelScript"; }
};
