// The value groups a designer fills in on every first-person weapon: what
// kind of weapon it is and how it shoots, how it reloads, the surface tags it
// knows with the impact each one leaves, the templates it clones, where shots
// and casings start, and the flash, light, particle and trail objects it
// drives. Both forms of the arm controller own one of each; content fills them
// once per weapon whatever the mode.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "modes/tags.h"

namespace engine {
class GameObject;
class Light;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace weapons {

struct meleeSettings {
    bool isMeleeWeapon = false;  // no semi-automatic fire; trail off on creation; rolls an attack every tick
};

struct shootSettings {
    int32_t ammo = 0;               // magazine capacity: cartridges, shells, rockets or fuel units
    bool automaticFire = false;     // hold to fire at fireRate
    float fireRate = 0;             // shots per second (automatic fire, minigun, automatic rumble length)
    float bulletDistance = 500;     // ray length of a shot
    float bulletForce = 500;        // push of a hit, hit points taken from a zombie, rumble strength
    bool useShotgunSpread = false;  // fires pellets
    float spreadSize = 2;           // pellet offset radius at 15 units ahead
    int32_t pellets = 30;           // pellets per shot
    bool projectileWeapon = false;  // fires a projectile and reloads after each shot
    std::string projectile;         // template cloned by projectile weapons and grenade launchers
    bool grenadeLauncher = false;
    engine::Ref<engine::Transform> currentProjectile;  // the loaded round shown on the weapon
    float reloadTime = 0;           // seconds between a projectile shot and its reload
    bool grenade = false;           // a hand grenade: no ammunition HUD, no shooting
    float throwDelay = 0.15f;       // read by the grenade thrower
    float hideGrenadeTimer = 0.75f;
    float showGrenadeTimer = 0.75f;
    bool flamethrower = false;
    bool minigun = false;
};

struct reloadSettings {
    bool casingOnReload = false;  // casings come out on reload instead of on every shot
    float casingDelay = 0;        // seconds before casings come out
    bool hasBulletInMag = false;  // the magazine model shows rounds hidden while an empty one is swapped
    std::vector<engine::Ref<engine::Transform>> bulletInMag;
    float enableBulletTimer = 1;  // seconds after the reload start at which the rounds reappear
    bool usesInsert = false;      // loads shell by shell; the reload ends back in "Idle"
};

struct impactTags {
    std::string metalImpactStaticTag = "Metal (Static)";
    std::string metalImpactTag = "Metal";
    std::string woodImpactStaticTag = "Wood (Static)";
    std::string woodImpactTag = "Wood";
    std::string concreteImpactStaticTag = "Concrete (Static)";
    std::string concreteImpactTag = "Concrete";
    std::string dirtImpactStaticTag = "Dirt (Static)";
    std::string dirtImpactTag = "Dirt";
    std::string OrganicImpactTag = modes::tags::Target;
};

// Template names; an empty name clones nothing.
struct prefabs {
    std::string casingPrefab;
    std::string metalImpactStaticPrefab, metalImpactPrefab;
    std::string woodImpactStaticPrefab, woodImpactPrefab;
    std::string concreteImpactStaticPrefab, concreteImpactPrefab;
    std::string dirtImpactStaticPrefab, dirtImpactPrefab;
    std::string OrganicImpactStaticPrefab;
};

struct spawnpoints {
    std::vector<engine::Ref<engine::Transform>> casingSpawnPoints;  // one casing each, in order
    engine::Ref<engine::Transform> bulletSpawnPoint;                // origin and aim of every shot
};

struct components {
    bool useMuzzleflash = false;
    engine::Ref<engine::GameObject> sideMuzzle, topMuzzle, frontMuzzle;  // sprite objects
    std::vector<engine::SpriteRef> muzzleflashSideSprites;              // drawn for the side and top flashes
    bool useLightFlash = false;
    engine::Ref<engine::Light> lightFlash;  // muzzle light, and the flamethrower's glow
    bool playSmoke = false;
    engine::Ref<engine::ParticleSystem> smokeParticles;  // also the flamethrower's flame
    bool playSparks = false;
    engine::Ref<engine::ParticleSystem> sparkParticles;
    bool playTracers = false;
    engine::Ref<engine::ParticleSystem> bulletTracerParticles;
    engine::Ref<engine::GameObject> weaponTrail;  // a melee weapon's trail
};

}  // namespace weapons
