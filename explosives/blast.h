// What every blast shares (barrels, gas tanks, fired projectiles, grenades):
// the damage that falls with distance, the hit on the player, and the blood
// left under a victim.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/clip_list.h"
#include "engine/core/shared_list.h"
#include "engine/core/game_object.h"
#include "modes/tags.h"

namespace engine {
class AudioSource;
class Collider;
class Fields;
}  // namespace engine

namespace explosives {

/// The surface tags a projectile or grenade starts with, made once for all of them.
namespace surface_tags {
inline const engine::SharedText metal{"Metal"}, metalStatic{"Metal (Static)"};
inline const engine::SharedText concrete{"Concrete"}, concreteStatic{"Concrete (Static)"};
inline const engine::SharedText wood{"Wood"}, woodStatic{"Wood (Static)"};
inline const engine::SharedText dirt{"Dirt"}, dirtStatic{"Dirt (Static)"};
inline const engine::SharedText organic{modes::tags::Zombie};
}  // namespace surface_tags

/// The per-surface explosion effects of a projectile or grenade: a template
/// for each surface and the tags that name that surface, plain and static.
/// Shared text: a grenade or rocket made from a template copies none of it.
struct SurfaceExplosions {
    engine::SharedText explosionMetalPrefab, explosionConcretePrefab, explosionWoodPrefab, explosionDirtPrefab;
    engine::SharedText metalImpactTag = surface_tags::metal, metalImpactStaticTag = surface_tags::metalStatic;
    engine::SharedText concreteImpactTag = surface_tags::concrete, concreteImpactStaticTag = surface_tags::concreteStatic;
    engine::SharedText woodImpactTag = surface_tags::wood, woodImpactStaticTag = surface_tags::woodStatic;
    engine::SharedText dirtImpactTag = surface_tags::dirt, dirtImpactStaticTag = surface_tags::dirtStatic;
    engine::SharedText organicImpactTag = surface_tags::organic;

    /// The explosion template for a surface `tag`, or null for a tag of none
    /// of the four surfaces.
    const engine::SharedText* surfaceEffect(const std::string& tag) const;
};

/// Blasts hurt by force ÷ distance; a victim at the very centre would take an
/// infinite hit, so distances below this count as this.
inline constexpr float kMinBlastDistance = 0.1f;
/// Health a blast takes from the player in range, however close.
inline constexpr float kPlayerBlastDamage = 10;
/// Seconds the blood pool and the splatter of a blast victim stay.
inline constexpr float kBloodPoolSeconds = 20, kBloodSplatterSeconds = 5;

/// The damage of a blast of `force` at `distance`.
float blastDamage(float force, float distance);

/// Takes a blast's health from the player, whichever form of the player's
/// health the object carries, and flashes the screen. False if it has none.
bool hurtPlayer(engine::GameObject& player, float amount);

/// Index of a random entry of a list of `size`, or -1 for an empty list, which
/// is logged once per `warned` flag.
int32_t drawIndex(size_t size, bool& warned, const char* what);

/// Plays a random clip of `clips` on `source`; an empty list or a missing
/// source is logged once per `warned` flag and plays nothing.
void playRandomClip(engine::AudioSource* source, const engine::ClipList& clips, bool& warned, const char* what);

/// How one kind of blast treats what it reaches.
struct BlastRules {
    float force = 0, radius = 0, upwards = 0;  // the push on every body in the sphere
    float victimPush = 0;      // a second push on a zombie or the player in range, same radius, straight out
    bool triggers = false;     // trigger volumes are reached too: a zombie's hands are one more victim
    bool blindsPlayer = false;  // a player collider in the sphere is blinded by the flash
    float zombieForce = 0;     // zombie damage: zombieForce ÷ distance, or ...
    float zombieDamage = 0;    // ... this flat amount when zombieForce is 0
    bool hurtsBoss = true;     // bosses take the zombie damage; otherwise they are only pushed
    bool campaignZombies = false;  // the Campaign zombies and bosses are hurt, not the Arcade ones
    float playerForce = 0;     // player damage: playerForce ÷ distance, or kPlayerBlastDamage when 0
    engine::SharedText victimEffect;  // cloned at effectAt for every zombie and player collider reached
    engine::Vec3 effectAt;
    engine::Quat effectRotation;
    const char* chainTag = nullptr;  // props of this tag are set off ...
    void (*setOff)(engine::GameObject& prop) = nullptr;  // ... by this
};

/// A prop that blasts zombies and the player, with the blood it leaves.
class BlastProp {
public:
    // Shared lists and text: a grenade or rocket made from a template copies none of them.
    engine::SharedList<std::string> blood_zombie, blood_player;  // blood pool templates, one per hit at random
    int32_t RandomBlood_zombie = 0, RandomBlood_player = 0;      // the index picked last
    engine::SharedText BloodSplatter_zombie, BloodSplatter_player;  // splatter decal templates
    float Distance = 0;  // distance to the collider being handled

protected:
    /// Every collider overlapping the blast sphere around `centre`, in the
    /// order the query gives: pushed, hurt, bled on, or set off by the rules.
    void blast(const engine::Transform& centre, const BlastRules& rules);
    /// A prop's end: its wreck in its place, the blast of `force` over
    /// `radius` (zombie damage force ÷ distance), then the explosion effect.
    void blowUp(const engine::Transform& prop, const std::string& wreck, const std::string& effect, float force,
                float radius, BlastRules rules);
    /// Draws the index of the next zombie or player blood pool.
    void drawBlood(bool player);
    /// A pool under the victim (20 s) and a splatter on its collider towards
    /// the prop (5 s), with the lists of the victim's kind.
    void bleed(engine::Collider& victim, const engine::Transform& prop, bool player);
    void describeBlood(engine::Fields& f);

private:
    bool warnedZombie_ = false, warnedPlayer_ = false;
};

}  // namespace explosives
