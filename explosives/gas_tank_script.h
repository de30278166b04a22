// A gas tank: a hit makes it vent, spinning and flying under its own thrust
// with fire and smoke until it explodes `explosionTimer` seconds later; a
// flame held on it heats it until it explodes the same time later without
// venting. Its blast sets off the tanks around it (each after its own timer),
// hurts ordinary zombies and the player and only pushes bosses. The tank is
// destroyed and its wreck left in its place.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "explosives/blast.h"

namespace engine {
class AudioSource;
class Light;
class ParticleSystem;
}  // namespace engine

class GasTankScript : public engine::Behaviour, public explosives::BlastProp {
public:
    /// Flame contacts that make the tank explode.
    static constexpr float kExplodingTemperature = 200;

    // --- scene values ------------------------------------------------------------------------
    float explosionTimer = 3;     // seconds from the start of the explosion sequence to the blast
    float explosionRadius = 12.5f;
    float explosionForce = 4000;  // push force and damage numerator
    float moveSpeed = 0;          // thrust while venting
    float rotationSpeed = 0;      // spin factor while venting
    float maxRotationSpeed = 0;   // cap of randomRotationValue
    float audioPitchIncrease = 0.5f;  // flame sound pitch per second
    engine::Ref<engine::Light> lightObject;
    engine::Ref<engine::ParticleSystem> flameParticles, smokeParticles;
    engine::Ref<engine::AudioSource> flameSound, impactSound;
    std::string explosionPrefab, destroyedGasTankPrefab;  // templates

    // --- state ---------------------------------------------------------------------------------
    bool isHit = false;           // set by a bullet or another tank's blast: venting
    bool routineStarted = false;  // venting started the explosion sequence
    float temperature = 0;        // +1 per flame contact callback
    float randomRotationValue = 0;
    float randomValue = 0;        // whole number -50..49, drawn on start
    bool audioHasPlayed = false;  // the flame sound has been started

    void onStart() override;
    void tick() override;
    void onTriggerStay(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& c) override;

    engine::Sequence Explode();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "GasTankScript"; }

private:
    void vent(float dt);
};
