/*
 * Carries out explosions: finds the colliders in a sphere, pushes their bodies, hurts players and
 * zombies, leaves blood and sets off neighbouring explosives. blowUp() wraps blast() for a prop
 * that is replaced by a wreck. Within blast(), drawBlood() picks the blood pool before the damage
 * is dealt, and bleed() places it afterwards if the collider still exists. A chained explosive may
 * start another blast inside the running one, so the shared list of colliders is guarded by a
 * flag. The remaining helpers pick surface effects, random list entries and clips.
 */
#include "explosives/blast.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "explosives/flashbang_effect_script.h"
#include "modes/play_mode.h"
#include "modes/player_health.h"
#include "modes/tags.h"
#include "modes/zombie.h"

namespace explosives {

// The plain and the static tag of a material share one effect. The result points into this object,
// so it must not outlive it; any other tag gives null.
const engine::SharedText* SurfaceExplosions::surfaceEffect(const std::string& tag) const {
    if (tag == metalImpactTag || tag == metalImpactStaticTag) return &explosionMetalPrefab;
    if (tag == concreteImpactTag || tag == concreteImpactStaticTag) return &explosionConcretePrefab;
    if (tag == woodImpactTag || tag == woodImpactStaticTag) return &explosionWoodPrefab;
    if (tag == dirtImpactTag || tag == dirtImpactStaticTag) return &explosionDirtPrefab;
    return nullptr;
}

// Damage falls with distance: force 100 at distance 4 gives 25. The lower bound on the distance
// prevents a division by zero and limits the damage at the centre.
float blastDamage(float force, float distance) { return force / std::max(distance, kMinBlastDistance); }

bool hurtPlayer(engine::GameObject& player, float amount) {
    // The search goes up through the parents, so the tagged object need not carry the health
    // itself.
    auto* health = player.getInParent<modes::PlayerHealth>();
    if (!health) {
        engine::log("blast: \"" + player.name + "\" is tagged Player but has no health; it takes no damage");
        return false;
    }
    health->CurrentHealth -= amount;
    health->start("FlashScreen", health->FlashScreen());
    return true;
}

// Returns -1 for an empty list, which callers must handle before indexing. `warned` belongs to the
// caller and limits the message to one per flag.
int32_t drawIndex(size_t size, bool& warned, const char* what) {
    if (size == 0) {
        if (!warned) engine::log(std::string(what) + " is empty; nothing is picked from it");
        warned = true;
        return -1;
    }
    return engine::random().wholeNumberBelow(0, static_cast<int32_t>(size));
}

// A missing source and an empty list share the one `warned` flag, so only the first of the two
// problems is logged.
void playRandomClip(engine::AudioSource* source, const engine::ClipList& clips, bool& warned, const char* what) {
    if (!source) {
        if (!warned) engine::log(std::string(what) + " has no audio source; it stays silent");
        warned = true;
        return;
    }
    const int32_t i = drawIndex(clips.size(), warned, what);
    if (i < 0) return;
    source->clip = clips[i];
    source->play();
}

namespace {

// Hurts the zombie `o` belongs to under one mode's rules; false when it has none.
template <class Mode>
bool hurtZombieOf(engine::GameObject& o, float damage) {
    modes::Zombie<Mode>* zombie = modes::zombieOf<Mode>(o);
    if (zombie) zombie->takeHit(damage);
    return zombie;
}

// `campaign` chooses which mode's zombie type is looked for; a zombie of the other mode is not
// found and ends in the log line.
void hurtZombie(engine::GameObject& o, bool campaign, float damage) {
    if (campaign ? hurtZombieOf<modes::CampaignMode>(o, damage) : hurtZombieOf<modes::ArcadeMode>(o, damage)) return;
    engine::log("blast: \"" + o.name + "\" is tagged " + o.tag + " but has no " +
                (campaign ? "Campaign" : "Arcade") + " zombie health; it takes no damage");
}

// The flash of a flashbang on the player `o` belongs to, unless it is already blinded.
void blind(engine::GameObject& o) {
    auto* flash = o.getInParent<FlashbangEffectScript>();
    // Without the script among the object's parents, the first one in the world is used.
    if (!flash) flash = engine::world().findFirst<FlashbangEffectScript>();
    if (flash) flash->isBlinded = true;
}

// The colliders a blast reaches, kept from one blast to the next; a blast set
// off from inside another takes a list of its own.
std::vector<engine::Collider*> g_reached;
bool g_reachedInUse = false;

}  // namespace

void BlastProp::blast(const engine::Transform& centre, const BlastRules& r) {
    auto& w = engine::world();
    const engine::Vec3 at = centre.position();
    std::vector<engine::Collider*> own;
    // The outer blast finds the flag false and uses the shared list. One started by r.setOff finds
    // it true and uses `own`; sharing would overwrite the list the outer loop is still walking.
    const bool nested = std::exchange(g_reachedInUse, true);
    std::vector<engine::Collider*>& reached = nested ? own : g_reached;
    // Puts back the value found on entry however the function is left: true after a nested blast,
    // false after the outermost.
    struct Release {
        bool nested;
        ~Release() { g_reachedInUse = nested; }
    } release{nested};
    // Each collider reached is handled on its own: an object with two in the
    // sphere (a zombie's body and hands) is pushed, hurt and bled on twice.
    engine::Physics::overlapSphere(at, r.radius, reached, engine::Physics::kAllLayers, r.triggers);
    for (engine::Collider* c : reached) {
        // Damage may destroy the collider, so this reference is checked before bleed() uses it.
        engine::Ref<engine::Collider> alive(*c);
        engine::Rigidbody* body = c->attachedRigidbody();
        auto push = [&](float force, float upwards) {
            if (body) body->addExplosionForce(force, at, r.radius, upwards);
        };
        // Applies to whatever has a rigidbody, before any tag is looked at, so a boss that is
        // spared the damage is still pushed.
        push(r.force, r.upwards);
        engine::GameObject& o = c->gameObject();
        const bool zombie = o.compareTag(modes::tags::Zombie), boss = !zombie && o.compareTag(modes::tags::ZombieBoss),
                   player = o.compareTag(modes::tags::Player);
        if (player && r.blindsPlayer) blind(o);
        if (boss && !r.hurtsBoss) continue;
        if (zombie || boss || player) {
            if (!r.victimEffect.empty()) w.clone(r.victimEffect, r.effectAt, r.effectRotation);
            drawBlood(player);
            // Measured to the object's origin, while the sphere test goes by the collider. With
            // radius 5, a large victim whose origin is 5.4 away gets the effect and the first
            // push, but no damage or blood.
            Distance = engine::distance(at, o.transform().position());
            if (Distance >= r.radius) continue;
            push(r.victimPush, 0);
            if (player) {
                // A playerForce of zero or less selects the fixed damage instead of the distance
                // falloff; zombies follow the same pattern below.
                hurtPlayer(o, r.playerForce > 0 ? blastDamage(r.playerForce, Distance) : kPlayerBlastDamage);
            } else {
                hurtZombie(o, r.campaignZombies,
                           r.zombieForce > 0 ? blastDamage(r.zombieForce, Distance) : r.zombieDamage);
            }
            if (alive) bleed(*c, centre, player);
        } else if (r.chainTag && o.compareTag(r.chainTag) && r.setOff) {
            // May run another blast() before returning, which is the nested case handled above.
            r.setOff(o);
        }
    }
}

void BlastProp::blowUp(const engine::Transform& prop, const std::string& wreck, const std::string& effect,
                       float force, float radius, BlastRules rules) {
    auto& w = engine::world();
    w.clone(wreck, prop.position(), prop.rotation());
    // `rules` is a copy, so the caller's set is unchanged. playerForce is not overwritten and
    // still decides how the player is hurt.
    rules.force = rules.victimPush = rules.zombieForce = force;
    rules.radius = radius;
    blast(prop, rules);
    w.clone(effect, prop.position(), prop.rotation());
}

// An empty list gives -1, raised to 0 here; bleed() then finds 0 not below the size of 0 and
// places no pool.
void BlastProp::drawBlood(bool player) {
    if (player) RandomBlood_player = std::max(0, drawIndex(blood_player.size(), warnedPlayer_, "blood_player"));
    else RandomBlood_zombie = std::max(0, drawIndex(blood_zombie.size(), warnedZombie_, "blood_zombie"));
}

void BlastProp::bleed(engine::Collider& victim, const engine::Transform& prop, bool player) {
    auto& w = engine::world();
    const auto& pools = player ? blood_player : blood_zombie;
    const int32_t pick = player ? RandomBlood_player : RandomBlood_zombie;
    // The clone can fail, so only a pool that was really made is scheduled for removal.
    if (pick < static_cast<int32_t>(pools.size()))
        if (auto* pool = w.clone(pools[pick], victim.transform().position())) w.destroy(*pool, kBloodPoolSeconds);
    const std::string& splatter = player ? BloodSplatter_player : BloodSplatter_zombie;
    if (splatter.empty()) return;
    const engine::Vec3 at = prop.position();
    // The blast centre is dropped to height 0 before the nearest point on the victim is taken,
    // which draws the splatter towards the ground.
    const engine::Vec3 point = victim.closestPoint({at.x, 0, at.z});
    // Only the prop's heading is kept, turned back by a quarter: a yaw of 120 gives 30, with no
    // tilt.
    const engine::Quat facing = engine::Quat::euler({0, prop.eulerAngles().y - 90, 0});
    if (auto* decal = w.clone(splatter, point, facing)) w.destroy(*decal, kBloodSplatterSeconds);
}

// Exposes the values left by the latest victim handled, not settings.
void BlastProp::describeBlood(engine::Fields& f) {
    f.field("RandomBlood_zombie", RandomBlood_zombie)
        .field("RandomBlood_player", RandomBlood_player)
        .field("Distance", Distance);
}

}  // namespace explosives
