/*
 * Turns a fired bullet into a single hit, found either by a ray cast ahead of each physics step or
 * by the collision callback. Both routes end in hit, which chooses the response by the target's
 * tag, clones at most one impact effect and requests the bullet's destruction. That request also
 * marks the bullet as spent, so neither route can hit again. Barrels and tanks are only flagged
 * here; their own ticks start the explosion.
 */
#include "explosives/bullet_hit.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/gas_tank_script.h"
#include "modes/play_mode.h"
#include "modes/tags.h"
#include "modes/zombie.h"

namespace explosives {

void BulletHit::physicsTick() {
    auto* rb = gameObject().get<engine::Rigidbody>();
    if (!rb || destroyRequested()) return;
    const engine::Vec3 v = rb->velocity();
    // The ray covers one step of flight: at 300 units per second and a 0.02 s step it looks 6
    // units ahead.
    const float reach = v.length() * engine::time().fixedDeltaTime;
    if (reach <= 0) return;
    // One list for every bullet's look ahead, filled afresh each time.
    static std::vector<engine::RaycastHit> hits;
    engine::Physics::raycastAll(engine::Ray{transform().position(), v.normalized()}, hits, reach);
    for (const engine::RaycastHit& h : hits) {
        engine::Collider* c = h.collider.get();
        if (!c || c->gameObject().get<BulletHit>()) continue;  // itself, or another bullet of the burst
        hit(h.transform ? h.transform->gameObject() : c->gameObject(), h.point, h.normal);
        return;
    }
}

void BulletHit::onCollisionEnter(const engine::Collision& c) {
    if (!c.gameObject) return;
    // Without contacts the bullet's own position stands in for the point, and the reverse of its
    // forward axis for the surface normal.
    const engine::Vec3 point = c.contacts.empty() ? transform().position() : c.contacts[0].point;
    const engine::Vec3 normal = c.contacts.empty() ? -transform().forward() : c.contacts[0].normal;
    hit(*c.gameObject, point, normal);
}

void BulletHit::hit(engine::GameObject& target, engine::Vec3 point, engine::Vec3 normal) {
    // One hit per bullet; the pellets of a burst leave the muzzle together
    // and do not stop each other.
    if (destroyRequested() || target.get<BulletHit>()) return;
    engine::GameObject* hit = &target;
    auto& w = engine::world();
    const engine::Quat facing = engine::Quat::lookRotation(normal);
    std::string_view effect;
    if (hit->compareTag(modes::tags::Zombie) || hit->compareTag(modes::tags::ZombieBoss)) {
        if (auto* zombie = modes::zombieOf<modes::ArcadeMode>(*hit)) zombie->takeHit(bulletForce);
        effect = bloodImpact;
    } else if (hit->compareTag(modes::tags::ExplosiveBarrel)) {
        if (auto* b = hit->get<ExplosiveBarrelScript>()) b->explode = true;
        effect = metalImpact;
    } else if (hit->compareTag(modes::tags::GasTank)) {
        if (auto* g = hit->get<GasTankScript>()) g->isHit = true;
        effect = metalImpact;
    } else {
        // The loop runs on after a match, so a later entry with the same tag wins; an unlisted tag
        // leaves effect empty and no impact is cloned.
        for (const SurfaceImpact& s : impacts)
            if (hit->tag == s.tag) effect = s.impact;
    }
    if (!effect.empty()) w.clone(effect, point, facing);
    engine::destroy(gameObject());
}

void BulletHit::describe(engine::Fields& f) { f.field("bulletForce", bulletForce); }

}  // namespace explosives
