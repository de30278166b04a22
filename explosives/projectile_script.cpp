/*
 * Flies a projectile from launch to impact and fills in the rules of its blast. onStart pushes it
 * and books its removal, physicsTick keeps it facing along its velocity, and onCollisionEnter
 * places the effects, fells a target and hands the rules to blast. A rocket then destroys itself,
 * while an arrow turns kinematic, which also ends the turning in physicsTick.
 */
#include "explosives/projectile_script.h"

#include "engine/animation/legacy_animation.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/target_script.h"
#include "modes/tags.h"

void ProjectileScript::onStart() {
    if (auto* rb = gameObject().get<engine::Rigidbody>()) rb->addForce(transform().forward() * force);
    else engine::log("ProjectileScript: \"" + gameObject().name + "\" has no rigid body; it is not launched");
    // Launched by the dozen: the removal waits in the engine's destruction queue.
    engine::destroy(gameObject(), despawnTime);
}

void ProjectileScript::physicsTick() {
    auto* rb = gameObject().get<engine::Rigidbody>();
    if (!rb || rb->isKinematic()) return;
    const engine::Vec3 v = rb->velocity();
    // A zero velocity gives no direction to face, so the last rotation is kept.
    if (v != engine::Vec3()) transform().setRotation(engine::Quat::lookRotation(v));
}

void ProjectileScript::onCollisionEnter(const engine::Collision& c) {
    if (landed_) return;
    landed_ = isArrow;
    auto& w = engine::world();
    // With no contact reported, the projectile's own position and rotation stand in for the hit
    // point and the surface normal.
    const engine::Vec3 point = c.contacts.empty() ? transform().position() : c.contacts[0].point;
    const engine::Quat facing = c.contacts.empty() ? transform().rotation()
                                                   : engine::Quat::lookRotation(c.contacts[0].normal);
    if (engine::GameObject* hit = c.gameObject.get()) {
        // A target already down gets no second metal effect or fall; the surface effect further
        // down is looked up by tag either way.
        if (hit->compareTag(modes::tags::Target))
            if (auto* target = hit->get<explosives::TargetScript>(); target && !target->isHit) {
                w.clone(explosionMetalPrefab, point, facing);
                target->knockDown();
            }
        if (const engine::SharedText* effect = surfaceEffect(hit->tag)) w.clone(*effect, point, facing);
    }

    explosives::BlastRules r;
    r.force = power;
    r.radius = radius;
    r.upwards = kUpwardsModifier;
    r.victimPush = radius;
    r.zombieDamage = kZombieDamage;
    r.triggers = true;
    r.victimEffect = explosionMetalPrefab;
    r.effectAt = point;
    r.effectRotation = facing;
    r.chainTag = modes::tags::ExplosiveBarrel;
    // Only raises the barrel's flag; nothing explodes from inside this callback.
    r.setOff = [](engine::GameObject& o) {
        if (auto* b = o.get<ExplosiveBarrelScript>()) b->explode = true;
    };
    blast(transform(), r);

    if (!isArrow) {
        engine::destroy(gameObject());
    } else if (auto* rb = gameObject().get<engine::Rigidbody>()) {
        rb->setKinematic(true);
    }
}

void ProjectileScript::describe(engine::Fields& f) {
    f.field("force", force)
        .field("despawnTime", despawnTime)
        .field("radius", radius)
        .field("power", power)
        .field("isArrow", isArrow);
    describeBlood(f);
}
