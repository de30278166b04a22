/*
 * Throws an ejected casing with random spin and force, plays a random sound on each collision and
 * removes the casing after its lifetime. The throw happens in onCreate and the removal is
 * scheduled in onStart, which reads the despawnTime set by onCreate. A casing without a rigid body
 * is not thrown but is still removed.
 */
#include "explosives/casing_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "explosives/blast.h"

namespace {
// The sawn-off shotgun throws its shells backwards: a whole number asked for
// between -40 and -80 (the bounds reversed), so -80 .. -41.
constexpr int32_t kSawnOffFrom = -40, kSawnOffTo = -80;
}  // namespace

void CasingScript::onCreate() {
    // Overwrites whatever despawnTime held before creation, so another lifetime has to be set
    // between onCreate and onStart.
    despawnTime = kLifetime;
    auto* rb = gameObject().get<engine::Rigidbody>();
    if (!rb) {
        engine::log("CasingScript: \"" + gameObject().name + "\" has no rigid body; it is not thrown");
        return;
    }
    auto& r = engine::random();
    const float dt = engine::time().deltaTime();
    rb->addRelativeTorque({r.range(minimumRotation, maximumRotation), r.range(minimumRotation, maximumRotation),
                           r.range(minimumRotation, maximumRotation) * dt});
    if (SawnOffShotgunCasing) {
        // The force runs along the local z axis alone; the minimum and maximum force fields apply
        // only to other casings.
        rb->addRelativeForce({0, 0, static_cast<float>(r.wholeNumberBelow(kSawnOffFrom, kSawnOffTo))});
    } else {
        rb->addRelativeForce({r.range(minimumXForce, maximumXForce), r.range(minimumYForce, maximumYForce),
                              r.range(minimumZForce, maximumZForce)});
    }
}

void CasingScript::onStart() {
    // Casings come out by the hundred: they wait in the engine's destruction queue.
    engine::destroy(gameObject(), despawnTime);
}

void CasingScript::onCollisionEnter(const engine::Collision&) {
    // The flag is kept per casing, so a missing sound or source is logged once for each one.
    explosives::playRandomClip(audioSource.get(), casingSounds, warnedNoSound_, "casingSounds");
}

void CasingScript::describe(engine::Fields& f) {
    f.field("minimumXForce", minimumXForce)
        .field("maximumXForce", maximumXForce)
        .field("minimumYForce", minimumYForce)
        .field("maximumYForce", maximumYForce)
        .field("minimumZForce", minimumZForce)
        .field("maximumZForce", maximumZForce)
        .field("minimumRotation", minimumRotation)
        .field("maximumRotation", maximumRotation)
        .field("SawnOffShotgunCasing", SawnOffShotgunCasing)
        .field("despawnTime", despawnTime);
}
