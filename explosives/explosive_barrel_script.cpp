/*
 * Watches the explode flag each tick and starts a single blast sequence for it. The blast reaches
 * other barrels only by raising their flags, so each one explodes from its own tick instead of
 * nested inside this one.
 */
#include "explosives/explosive_barrel_script.h"

#include "engine/core/engine.h"
#include "modes/tags.h"

void ExplosiveBarrelScript::tick() {
    if (!explode || routineStarted) return;
    start("Explode", Explode());
    routineStarted = true;
}

engine::Sequence ExplosiveBarrelScript::Explode() {
    co_await endOfFrame();
    explosives::BlastRules r;
    r.chainTag = modes::tags::ExplosiveBarrel;
    r.setOff = [](engine::GameObject& o) {
        if (auto* b = o.get<ExplosiveBarrelScript>()) b->explode = true;
    };
    // The force is also the damage numerator: with the default 4000, a zombie 10 units away takes
    // 400.
    blowUp(transform(), destroyedBarrelPrefab, explosionPrefab, explosionForce, explosionRadius, r);
    gameObject().setActive(false);
}

void ExplosiveBarrelScript::describe(engine::Fields& f) {
    f.field("explode", explode)
        .field("routineStarted", routineStarted)
        .field("explosionRadius", explosionRadius)
        .field("explosionForce", explosionForce);
    describeBlood(f);
}
