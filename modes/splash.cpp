/*
 * Makes a separate splash copy per trigger entry, so overlapping entries do not share one.
 */
#include "modes/splash.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

void Splash::onTriggerEnter(engine::Collider& other) {
    auto* splash = engine::world().clone(splashPrefab, other.transform().position());
    if (!splash) return;
    if (auto* ps = splash->getInChildren<engine::ParticleSystem>()) ps->play();
    // Scheduled even when the copy has no particle system to play.
    engine::destroy(*splash, kSplashSeconds);
}
