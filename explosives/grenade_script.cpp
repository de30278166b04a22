/*
 * Throws a grenade and blasts at its first impact, for both play modes from one template. Creation
 * draws the throwing force and shuts off contact with the player, the start applies that force,
 * and the first collision starts the sequence that places the ground effect, blasts and destroys
 * the grenade. A smoke grenade also runs a timed sequence from its start. The mode decides how the
 * throw is aimed and which zombies are hurt.
 */
#include "explosives/grenade_script.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "explosives/explosive_barrel_script.h"
#include "modes/tags.h"

namespace explosives {

namespace {
constexpr int32_t kTumbleMin = 500, kTumbleMax = 1500;  // whole numbers, the top one excluded
}  // namespace

template <class Mode>
void Grenade<Mode>::onCreate() {
    // Drawn on creation so that the force is ready when onStart throws.
    throwForce = engine::random().range(minimumForce, maximumForce);
    if (auto* rb = gameObject().get<engine::Rigidbody>())
        rb->addRelativeTorque({static_cast<float>(engine::random().wholeNumberBelow(kTumbleMin, kTumbleMax)), 0, 0});
    // It leaves from inside the player's reach: touching the player would set it off in the hand.
    if (engine::GameObject* player = engine::world().findWithTag(modes::tags::Player))
        for (auto* mine : gameObject().getAll<engine::Collider>())
            for (auto* theirs : player->getAllInChildren<engine::Collider>())
                engine::Physics::ignoreCollision(*mine, *theirs);
}

template <class Mode>
void Grenade<Mode>::onStart() {
    engine::Vec3 direction = transform().forward();
    // Arcade throws along the ray through the middle of the screen, so the grenade goes where the
    // player looks; without a main camera, and in the other mode, it follows its own forward axis.
    if constexpr (modes::isArcade<Mode>)
        if (const engine::Camera* eye = engine::Camera::main())
            direction = eye->viewportPointToRay({0.5f, 0.5f, 0}).direction;
    if (auto* rb = gameObject().get<engine::Rigidbody>()) rb->addForce(direction * throwForce);
    if (isSmokeGrenade) start("SmokeGrenadeTimer", SmokeGrenadeTimer());
}

template <class Mode>
void Grenade<Mode>::onCollisionEnter(const engine::Collision&) {
    if (engine::AudioSource* s = impactSound.get()) s->play();
    // One blast per grenade: several contacts in one frame would each blast again.
    if (exploding_) return;
    // Set before the sequence starts and never cleared; later bounces still play the impact sound
    // but start no further blast.
    exploding_ = true;
    start("ExplosionTimer", ExplosionTimer());
}

// Picks the effect from what lies straight below, not from what was struck. With nothing within
// kGroundProbe, no effect appears and groundTag keeps its old value; a tag that no branch knows is
// recorded but gets no effect.
template <class Mode>
void Grenade<Mode>::groundEffect() {
    const auto hit = engine::Physics::raycast(transform().position(), engine::Vec3::down(), kGroundProbe);
    if (!hit || !hit->collider) return;
    groundTag = hit->collider->gameObject().tag;
    const engine::Quat facing = engine::Quat::lookRotation(hit->normal);
    auto& w = engine::world();
    auto put = [&](const std::string& templ) {
        if (!templ.empty()) w.clone(templ, hit->point, facing);
    };
    const std::string& g = groundTag;
    if (const engine::SharedText* effect = surfaceEffect(g)) {
        put(*effect);
    } else if (g == "Untagged") {
        put(explosionMetalPrefab);
    } else if (g == organicImpactTag || g == modes::tags::ZombieBoss) {
        // A body underneath gets two effects at the same point: the blood splatter and the metal
        // explosion, which serves untagged ground as well.
        put(BloodSplatter_zombie);
        put(explosionMetalPrefab);
    }
}

template <class Mode>
engine::Sequence Grenade<Mode>::ExplosionTimer() {
    co_await endOfFrame();
    groundEffect();
    BlastRules r;
    r.force = power;
    r.radius = radius;
    r.upwards = kUpwards;
    r.victimPush = radius;
    // This flat amount counts only because zombieForce is left at 0.
    r.zombieDamage = power;  // the same at any distance inside the radius
    r.campaignZombies = !modes::isArcade<Mode>;
    // The player's damage does fall with distance: a power of 100 takes 25 at 4 units, and
    // anything nearer than 0.1 counts as 0.1.
    r.playerForce = power;
    r.chainTag = modes::tags::ExplosiveBarrel;
    r.setOff = [](engine::GameObject& o) {
        if (auto* b = o.get<ExplosiveBarrelScript>()) b->explode = true;
    };
    r.triggers = true;
    r.blindsPlayer = isFlashbang;
    blast(transform(), r);
    engine::world().destroy(gameObject());
}

// The three waits add up: with 1, 10 and 5 s the smoke starts at 1 s, stops at 11 s and the
// grenade goes at 16 s. The particle system is looked up again after each wait, since it may be
// gone by then.
template <class Mode>
engine::Sequence Grenade<Mode>::SmokeGrenadeTimer() {
    co_await wait(startSmokeTime);
    if (engine::ParticleSystem* p = smokeParticles.get()) p->play();
    co_await wait(stopSmokeTime);
    if (engine::ParticleSystem* p = smokeParticles.get()) p->stop();
    co_await wait(destroyTimer);
    engine::world().destroy(gameObject());
}

template <class Mode>
void Grenade<Mode>::describe(engine::Fields& f) {
    f.field("radius", radius).field("power", power).field("throwForce", throwForce).field("groundTag", groundTag);
    describeBlood(f);
}

// The member definitions live in this source file, so other files can link only against the modes
// instantiated here; a new mode needs its own line.
template class Grenade<modes::ArcadeMode>;
template class Grenade<modes::CampaignMode>;

}  // namespace explosives
