/*
 * Runs a gas tank from its first hit or its heating to its blast. A raised isHit makes every tick
 * push, spin and sound the tank, and the first such tick also starts the explosion countdown.
 * Flame contacts count up separately and start the same countdown without the venting. The blast
 * raises isHit on neighbouring tanks, which then vent and count down by themselves.
 */
#include "explosives/gas_tank_script.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "modes/tags.h"

namespace {
constexpr float kVentingLight = 3;
constexpr int32_t kSpinLow = -50, kSpinHigh = 50;  // whole numbers -50..49
}  // namespace

void GasTankScript::onStart() {
    if (lightObject) lightObject->intensity = 0;
    // Drawn once, so the tank keeps one roll direction and rate for its whole flight; the sign
    // decides which way it turns.
    randomValue = static_cast<float>(engine::random().wholeNumberBelow(kSpinLow, kSpinHigh));
}

void GasTankScript::tick() {
    if (isHit) vent(engine::time().deltaTime());
}

void GasTankScript::vent(float dt) {
    // Grows by 1 per second up to the cap: with a cap of 2 it stops growing after two seconds of
    // venting.
    randomRotationValue = std::min(randomRotationValue + dt, maxRotationSpeed);
    // The force is relative to the tank's own axes, so the thrust turns with it and the flight
    // path curves as it spins.
    if (auto* rb = gameObject().get<engine::Rigidbody>()) rb->addRelativeForce(engine::Vec3::down() * (moveSpeed * dt));
    transform().rotate({randomRotationValue, 0, 0});
    transform().rotate({0, 0, randomValue * rotationSpeed * dt});
    if (flameParticles) flameParticles->play();
    if (smokeParticles) smokeParticles->play();
    if (flameSound) {
        flameSound->pitch += audioPitchIncrease * dt;
        if (!audioHasPlayed) {
            flameSound->play();
            audioHasPlayed = true;
        }
    }
    // Everything above repeats each tick; what follows happens on the first venting tick only.
    if (routineStarted) return;
    start("Explode", Explode());
    routineStarted = true;
    if (lightObject) lightObject->intensity = kVentingLight;
}

void GasTankScript::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag(modes::tags::Flame)) return;
    temperature += 1;
    // The count rises in whole steps from 0, so equality holds on the 200th contact alone and
    // later contacts start nothing more.
    if (temperature == kExplodingTemperature) start("Explode", Explode());
}

void GasTankScript::onCollisionEnter(const engine::Collision&) {
    if (impactSound) impactSound->play();
}

engine::Sequence GasTankScript::Explode() {
    co_await wait(explosionTimer);
    explosives::BlastRules r;
    r.hurtsBoss = false;
    r.chainTag = modes::tags::GasTank;
    // A neighbour is only marked as hit; with the default timer it explodes about 3 s after this
    // tank does.
    r.setOff = [](engine::GameObject& o) {
        if (auto* g = o.get<GasTankScript>()) g->isHit = true;
    };
    // The blast reads the tank's transform, so it has to come before the tank is destroyed.
    blowUp(transform(), destroyedGasTankPrefab, explosionPrefab, explosionForce, explosionRadius, r);
    engine::destroy(gameObject());
}

void GasTankScript::describe(engine::Fields& f) {
    f.field("isHit", isHit)
        .field("routineStarted", routineStarted)
        .field("temperature", temperature)
        .field("explosionTimer", explosionTimer)
        .field("explosionRadius", explosionRadius)
        .field("explosionForce", explosionForce)
        .field("moveSpeed", moveSpeed)
        .field("rotationSpeed", rotationSpeed)
        .field("maxRotationSpeed", maxRotationSpeed)
        .field("randomRotationValue", randomRotationValue)
        .field("randomValue", randomValue)
        .field("audioPitchIncrease", audioPitchIncrease)
        .field("audioHasPlayed", audioHasPlayed);
    describeBlood(f);
}
