// The first-person weapons: a pistol, an automatic rifle, a pump shotgun that
// loads shell by shell, a flamethrower, a minigun that heats, a rocket
// launcher and a knife, each in its Arcade and Campaign form.
//
// A weapon is the arms object (animator, arm controller, sounds) that sits in
// the player's hands, with its bullet spawn point at the muzzle, three muzzle
// flash sprites and a muzzle light, smoke, sparks and tracer particles, a
// casing port, a magazine well that drops the spent magazine at each reload
// (pistol and rifle), and per kind the extras: the flamethrower's flame volume
// tagged "Flame", the hot-barrel glow of the heated weapons, the loaded
// rocket, the knife's trail.
//
// Every arm animator has the states the controller looks for ("Idle", "Fire",
// "Aim Fire", "Run", "Jump", "Reload", "Spin") and its parameters ("isAiming",
// "Shoot", "Run", "Reload", "Spin Up"); "Reload" and "Fire" leave on exit
// time, so the clip lengths below are how long a reload and a shot take. The
// shotgun adds the "InsertShell"-tagged loading loop, the minigun the spin up
// and down, the knife its three attacks.
#include "content/weapon_templates.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/tags.h"
#include "weapons/arm_controller.h"
#include "weapons/magazine_drop.h"

namespace content {
namespace {

using engine::AnimatorCondition;
using engine::Vec3;

// --- designer-tuned values ------------------------------------------------------------------------

/// A clip or a sound: name and length in seconds.
struct Clip {
    const char* name;
    float length;
};

enum class Kind { Gun, Shotgun, Flamethrower, Minigun, Rocket, Melee };

/// One weapon as the designers tune it.
struct WeaponTuning {
    const char* name;
    Kind kind = Kind::Gun;
    int32_t ammo = 0;
    bool automatic = false;
    float fireRate = 0;
    float bulletForce = 10;
    float bulletDistance = 200;
    int32_t pellets = 0;       // above 0: a pellet weapon
    float spreadSize = 2;
    float reloadTime = 0;      // rocket: seconds from the launch to the reload
    const char* casing = nullptr;  // casing template; none for weapons without cases
    float casingDelay = 0;
    const char* magazine = nullptr;  // magazine template dropped at each reload; none for weapons without one
    Clip fire, reload;         // arm clips
    Clip shot, reloadSound;    // sounds
};

constexpr WeaponTuning kPistol{.name = kPistolTemplate, .ammo = 12, .bulletForce = 12, .casing = kCasingTemplate,
                               .casingDelay = 0.05f, .magazine = kDroppedMagazineTemplate, .fire = {"pistol_fire", 0.18f},
                               .reload = {"pistol_reload", 1.7f}, .shot = {"pistol_shot", 0.6f},
                               .reloadSound = {"pistol_reload_sfx", 1.6f}};
constexpr WeaponTuning kRifle{.name = kAssaultRifleTemplate, .ammo = 30, .automatic = true, .fireRate = 10,
                              .bulletForce = 10, .bulletDistance = 300, .casing = kCasingTemplate, .casingDelay = 0.03f,
                              .magazine = kDroppedMagazineTemplate, .fire = {"rifle_fire", 0.08f}, .reload = {"rifle_reload", 2.4f},
                              .shot = {"rifle_shot", 0.45f}, .reloadSound = {"rifle_reload_sfx", 2.3f}};
constexpr WeaponTuning kShotgun{.name = kShotgunTemplate, .kind = Kind::Shotgun, .ammo = 8, .bulletForce = 6,
                                .bulletDistance = 60, .pellets = 8, .spreadSize = 2, .casing = kShotgunShellTemplate,
                                .casingDelay = 0.45f, .fire = {"shotgun_fire_pump", 0.9f},
                                .reload = {"shotgun_reload", 1.2f}, .shot = {"shotgun_shot", 1.1f},
                                .reloadSound = {"shotgun_shell_insert", 0.35f}};
constexpr WeaponTuning kFlamethrower{.name = kFlamethrowerTemplate, .kind = Kind::Flamethrower, .ammo = 300,
                                     .fire = {"flamethrower_fire", 0.3f}, .reload = {"flamethrower_refuel", 3.0f},
                                     .shot = {"flamethrower_burn", 3.0f}, .reloadSound = {"flamethrower_refuel_sfx", 2.9f}};
constexpr WeaponTuning kMinigun{.name = kMinigunTemplate, .kind = Kind::Minigun, .ammo = 150, .fireRate = 20,
                                .bulletForce = 8, .bulletDistance = 300, .casing = kCasingTemplate,
                                .fire = {"minigun_fire", 0.05f}, .reload = {"minigun_reload", 4.2f},
                                .shot = {"minigun_shot", 0.3f}, .reloadSound = {"minigun_reload_sfx", 4.0f}};
constexpr WeaponTuning kRocketLauncher{.name = kRocketLauncherTemplate, .kind = Kind::Rocket, .ammo = 1,
                                       .reloadTime = 0.6f, .fire = {"rocket_fire", 0.5f},
                                       .reload = {"rocket_reload", 3.2f}, .shot = {"rocket_launch", 1.8f},
                                       .reloadSound = {"rocket_reload_sfx", 3.0f}};
constexpr WeaponTuning kKnife{.name = kKnifeTemplate, .kind = Kind::Melee, .bulletForce = 25, .bulletDistance = 2,
                              .fire = {"knife_fire", 0.4f}, .reload = {"knife_inspect", 1.5f},
                              .shot = {"knife_swing", 0.5f}, .reloadSound = {"knife_inspect_sfx", 1.2f}};

constexpr const WeaponTuning* kWeapons[] = {&kPistol, &kRifle, &kShotgun, &kFlamethrower,
                                            &kMinigun, &kRocketLauncher, &kKnife};

// Clips every weapon shares.
constexpr Clip kIdle{"arms_idle", 3.0f}, kAim{"arms_aim_idle", 2.0f}, kAimFire{"arms_aim_fire", 0.15f};
constexpr Clip kRun{"arms_run", 0.8f}, kJump{"arms_jump", 0.9f};
// Shell by shell: open the port, one shell per loop, pump closed.
constexpr Clip kShellOpen{"shotgun_reload_open", 0.3f}, kShellInsert{"shotgun_reload_insert", 0.4f},
    kShellClose{"shotgun_reload_close", 0.5f};
// The minigun's barrels.
constexpr Clip kSpinStart{"minigun_spin_up", 0.6f}, kSpin{"minigun_spin", 0.2f}, kSpinStop{"minigun_spin_down", 0.8f};
constexpr Clip kSpinSound{"minigun_spin_sfx", 0.3f};
constexpr Clip kAttacks[] = {{"knife_attack_1", 0.6f}, {"knife_attack_2", 0.7f}, {"knife_attack_3", 0.8f}};

constexpr float kRunThreshold = 0.1f;  // "Run" above this runs

// Where the parts sit on the arms, metres, arms forward along +z.
constexpr Vec3 kArmsInHands{0.2f, -0.25f, 0.3f};
constexpr Vec3 kMuzzle{0, 0.05f, 0.6f};
constexpr Vec3 kCasingPort{0.05f, 0.08f, 0.2f};
constexpr Vec3 kMagazineWell{0, -0.12f, 0.15f};
constexpr Vec3 kFlameCenter{0, 0, 2.6f}, kFlameSize{1.0f, 1.0f, 4.0f};  // the flame's reach
constexpr float kMuzzleLightRange = 6, kGlowRange = 2;
constexpr int32_t kMuzzleSprites = 3;
constexpr float kTrailTime = 0.2f;
// What the player sees of the weapon: the gun (a blade for the knife) and the forearms holding it.
constexpr Vec3 kGunSize{0.12f, 0.22f, 0.75f}, kGunCenter{0, -0.02f, 0.2f};
constexpr Vec3 kBladeSize{0.04f, 0.08f, 0.35f}, kBladeCenter{0, 0, 0.25f};
constexpr Vec3 kArmsSize{0.5f, 0.2f, 0.5f}, kArmsCenter{-0.15f, -0.1f, 0.2f};
constexpr engine::Color kGunMetal{0.24f, 0.24f, 0.26f, 1}, kSleeve{0.25f, 0.3f, 0.22f, 1};
constexpr float kFigureWidth = 0.8f, kFigureDepth = 0.5f;  // the player's figure, as tall as its body


// --- animator controllers ---------------------------------------------------------------------------

void addParameters(engine::AnimatorController& c, Kind kind) {
    c.addBool("isAiming");
    c.addTrigger("Shoot");
    c.addFloat("Run");
    c.addBool("Reload");
    c.addBool("Spin Up");
    if (kind == Kind::Melee)
        for (const char* t : {"Attack 1", "Attack 2", "Attack 3"}) c.addTrigger(t);
}

/// Idle and aim, fire from both, run, jump and the magazine reload.
void addCommonStates(engine::AnimatorLayer& base, const WeaponTuning& t) {
    base.addState("Idle", kIdle.length, true);
    base.addState("Aim", kAim.length, true);
    base.addState("Fire", t.fire.length);
    base.addState("Aim Fire", kAimFire.length);
    base.addState("Run", kRun.length, true);
    base.addState("Jump", kJump.length);
    base.addState("Reload", t.reload.length);
    base.addState("Spin", kSpin.length, true);

    base.addTransition("Idle", "Aim").when("isAiming", AnimatorCondition::If);
    base.addTransition("Aim", "Idle").when("isAiming", AnimatorCondition::IfNot);
    base.addTransition("Aim", "Aim Fire").when("Shoot", AnimatorCondition::If);
    base.addTransition("Aim Fire", "Aim").exitAt(1);
    base.addTransition("Fire", "Idle").exitAt(1);
    base.addTransition("Idle", "Run").when("Run", AnimatorCondition::Greater, kRunThreshold);
    base.addTransition("Run", "Idle").when("Run", AnimatorCondition::Less, kRunThreshold);
    base.addTransition("Jump", "Idle").exitAt(1);
    base.addTransition("Reload", "Idle").exitAt(1);
    base.addTransition("Spin", "Idle").exitAt(1);
}

/// The shotgun loads through "InsertShell" states while "Reload" is set.
void addShellLoading(engine::AnimatorLayer& base) {
    base.addState("Reload Open", kShellOpen.length, false, "InsertShell");
    base.addState("Insert Shell", kShellInsert.length, true, "InsertShell");
    base.addState("Reload Close", kShellClose.length);
    base.addTransition("Idle", "Reload Open").when("Reload", AnimatorCondition::If);
    base.addTransition("Reload Open", "Insert Shell").exitAt(1);
    base.addTransition("Reload Open", "Reload Close").when("Reload", AnimatorCondition::IfNot);
    base.addTransition("Insert Shell", "Reload Close").when("Reload", AnimatorCondition::IfNot);
    base.addTransition("Reload Close", "Idle").exitAt(1);
}

/// The minigun spins up on "Spin Up", fires from "Spin" and spins down when it clears.
void addSpin(engine::AnimatorLayer& base) {
    base.addState("Spin Start", kSpinStart.length);
    base.addState("Spin Stop", kSpinStop.length);
    auto& spin = base.states[base.stateIndex("Spin")];
    spin.transitions.clear();  // at speed it spins until told otherwise
    base.addTransition("Idle", "Spin Start").when("Spin Up", AnimatorCondition::If);
    base.addTransition("Spin Start", "Spin").exitAt(1);
    base.addTransition("Spin", "Spin Stop").when("Spin Up", AnimatorCondition::IfNot);
    base.addTransition("Spin Stop", "Idle").exitAt(1);
    // A shot plays "Fire"; the barrels go on spinning after it.
    auto& fire = base.states[base.stateIndex("Fire")];
    fire.transitions.clear();
    base.addTransition("Fire", "Spin").exitAt(1).when("Spin Up", AnimatorCondition::If);
    base.addTransition("Fire", "Idle").exitAt(1).when("Spin Up", AnimatorCondition::IfNot);
}

void addAttacks(engine::AnimatorLayer& base) {
    const char* triggers[] = {"Attack 1", "Attack 2", "Attack 3"};
    for (int i = 0; i < 3; ++i) {
        base.addState(triggers[i], kAttacks[i].length);
        base.addTransition("Idle", triggers[i]).when(triggers[i], AnimatorCondition::If);
        base.addTransition(triggers[i], "Idle").exitAt(1);
    }
}

std::shared_ptr<engine::AnimatorController> armController(const WeaponTuning& t) {
    auto c = std::make_shared<engine::AnimatorController>(std::string(t.name) + "Arms");
    addParameters(*c, t.kind);
    auto& base = c->addLayer("Base Layer");
    addCommonStates(base, t);
    if (t.kind == Kind::Shotgun) addShellLoading(base);
    if (t.kind == Kind::Minigun) addSpin(base);
    if (t.kind == Kind::Melee) addAttacks(base);
    base.setDefaultState("Idle");
    return c;
}

// --- parts -------------------------------------------------------------------------------------------

engine::GameObject& part(engine::GameObject& root, const char* name, Vec3 at) {
    auto& o = root.world().create(name, &root.transform());
    o.transform().localPosition = at;
    return o;
}

engine::AudioSource& sound(engine::GameObject& root, const Clip& clip) {
    auto& s = part(root, clip.name, {}).add<engine::AudioSource>();
    s.clip = engine::AudioClip::create(clip.name, clip.length);
    return s;
}

engine::ParticleSystem& particles(engine::GameObject& root, const char* name, float duration) {
    auto& p = part(root, name, kMuzzle).add<engine::ParticleSystem>();
    p.duration = duration;
    p.loop = false;
    p.playOnAwake = false;
    return p;
}

/// The name when that template exists, else empty: the weapon then clones nothing there.
std::string ifRegistered(engine::World& w, const char* templ) {
    return templ && w.hasTemplate(templ) ? std::string(templ) : std::string();
}

template <class Controller>
void wireEffects(Controller& arms, engine::GameObject& root, const WeaponTuning& t) {
    auto& comp = arms.Components;
    comp.useMuzzleflash = t.kind == Kind::Gun || t.kind == Kind::Shotgun || t.kind == Kind::Minigun;
    if (comp.useMuzzleflash) {
        for (auto* muzzle : {&comp.sideMuzzle, &comp.topMuzzle, &comp.frontMuzzle}) {
            const char* name = muzzle == &comp.sideMuzzle ? "SideMuzzle" : muzzle == &comp.topMuzzle ? "TopMuzzle"
                                                                                                      : "FrontMuzzle";
            auto& o = part(root, name, kMuzzle);
            o.add<engine::SpriteRenderer>().sprite = engine::Sprite::create(std::string("muzzle_") + name);
            *muzzle = &o;
        }
        for (int i = 1; i <= kMuzzleSprites; ++i)
            comp.muzzleflashSideSprites.push_back(engine::Sprite::create("muzzleflash_side_0" + std::to_string(i)));
    }
    auto& light = part(root, "MuzzleLight", kMuzzle).add<engine::Light>();
    light.range = kMuzzleLightRange;
    light.color = engine::Color(1, 0.7f, 0.3f, 1);
    comp.lightFlash = &light;
    comp.useLightFlash = t.kind != Kind::Melee;
    comp.smokeParticles = &particles(root, t.kind == Kind::Flamethrower ? "Flame" : "Smoke", 1.0f);
    comp.playSmoke = t.kind != Kind::Melee && t.kind != Kind::Flamethrower;
    comp.sparkParticles = &particles(root, "Sparks", 0.2f);
    comp.playSparks = t.kind == Kind::Gun || t.kind == Kind::Minigun;
    comp.bulletTracerParticles = &particles(root, "Tracer", 0.1f);
    comp.playTracers = t.kind == Kind::Minigun || t.automatic;
}

template <class Controller>
void wireSurfaces(Controller& arms, engine::World& w) {
    auto& p = arms.Prefabs;
    p.metalImpactStaticPrefab = ifRegistered(w, kMetalStaticImpactTemplate);
    p.metalImpactPrefab = ifRegistered(w, kMetalImpactTemplate);
    p.woodImpactStaticPrefab = ifRegistered(w, kWoodStaticImpactTemplate);
    p.woodImpactPrefab = ifRegistered(w, kWoodImpactTemplate);
    p.concreteImpactStaticPrefab = ifRegistered(w, kConcreteStaticImpactTemplate);
    p.concreteImpactPrefab = ifRegistered(w, kConcreteImpactTemplate);
    p.dirtImpactStaticPrefab = ifRegistered(w, kDirtStaticImpactTemplate);
    p.dirtImpactPrefab = ifRegistered(w, kDirtImpactTemplate);
    p.OrganicImpactStaticPrefab = ifRegistered(w, kBloodImpactTemplate);
    arms.waterFall = ifRegistered(w, kWaterImpactTemplate);
    for (const char* pool : kZombieBloodPoolTemplates)
        if (std::string name = ifRegistered(w, pool); !name.empty()) arms.blood.push_back(name);
    arms.BloodSplatter = ifRegistered(w, kZombieBloodSplatterTemplate);
}

template <class Controller>
void wireKind(Controller& arms, engine::GameObject& root, const WeaponTuning& t) {
    auto& s = arms.ShootSettings;
    switch (t.kind) {
    case Kind::Gun:
        break;
    case Kind::Shotgun:
        arms.isShotgun = true;
        arms.ReloadSettings.usesInsert = true;
        break;
    case Kind::Flamethrower: {
        s.flamethrower = true;
        // Zombies catch fire in this volume while the trigger is held. It is
        // a body of its own: as part of the player's, every zombie it
        // reached would count as touching the player.
        auto& flame = part(root, "FlameVolume", {});
        flame.tag = modes::tags::Flame;
        flame.add<engine::Rigidbody>().setKinematic(true);
        auto& volume = flame.add<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.center = kFlameCenter;
        volume.size = kFlameSize;
        break;
    }
    case Kind::Minigun:
        s.minigun = true;
        arms.spinDown = &sound(root, kSpinSound);
        break;
    case Kind::Rocket: {
        s.projectileWeapon = true;
        s.reloadTime = t.reloadTime;
        s.projectile = ifRegistered(root.world(), kRocketTemplate);
        arms.RPG = true;
        auto& loaded = part(root, "LoadedRocket", kMuzzle);
        loaded.add<engine::SkinnedMeshRenderer>();
        s.currentProjectile = &loaded.transform();
        break;
    }
    case Kind::Melee: {
        arms.MeleeSettings.isMeleeWeapon = true;
        auto& trail = part(root, "Trail", kMuzzle);
        trail.add<engine::TrailRenderer>().time = kTrailTime;
        arms.Components.weaponTrail = &trail;
        break;
    }
    }
    if (s.flamethrower || s.minigun) {
        auto& glow = part(root, "BarrelGlow", kMuzzle).add<engine::Light>();
        glow.range = kGlowRange;
        glow.intensity = 0;
        arms.redLight = &glow;
    }
}


template <class Controller>
void buildWeapon(engine::GameObject& root, const WeaponTuning& t,
                 const std::shared_ptr<engine::AnimatorController>& animator) {
    engine::World& w = root.world();
    root.setActive(false);  // woken by whoever holds it, once wired
    root.add<engine::Animator>(animator);
    auto& arms = root.add<Controller>();
    auto& s = arms.ShootSettings;
    s.ammo = t.ammo;
    s.automaticFire = t.automatic;
    s.fireRate = t.fireRate;
    s.bulletForce = t.bulletForce;
    s.bulletDistance = t.bulletDistance;
    s.useShotgunSpread = t.pellets > 0;
    s.pellets = t.pellets;
    s.spreadSize = t.spreadSize;
    arms.ShootSound = &sound(root, t.shot);
    arms.ReloadSound = &sound(root, t.reloadSound);

    auto& muzzle = part(root, "BulletSpawnPoint", kMuzzle);
    arms.Spawnpoints.bulletSpawnPoint = &muzzle.transform();
    if (t.casing) {
        arms.Spawnpoints.casingSpawnPoints.push_back(&part(root, "CasingSpawnPoint", kCasingPort).transform());
        arms.Prefabs.casingPrefab = ifRegistered(w, t.casing);
        arms.ReloadSettings.casingDelay = t.casingDelay;
    }
    if (t.magazine) {
        using Drop = std::conditional_t<std::is_same_v<Controller, ArmControllerScript>,
                                        weapons::MagazineDrop<modes::ArcadeMode>, weapons::MagazineDrop<modes::CampaignMode>>;
        auto& drop = root.add<Drop>();
        drop.magazine = ifRegistered(w, t.magazine);
        drop.magazineWell = &part(root, "MagazineWell", kMagazineWell).transform();
    }
    wireEffects(arms, root, t);
    wireSurfaces(arms, w);
    wireKind(arms, root, t);
    addHeldModel(root, t.name, t.kind == Kind::Melee);
}

template <class Controller>
bool wireHud(engine::GameObject& weapon, const WeaponHud& hud) {
    auto* arms = weapon.get<Controller>();
    if (!arms) return false;
    arms->AmmoCount = hud.ammo;
    arms->MaxAmmoCount = hud.reserve;
    arms->overHeat = hud.heat;
    return true;
}

}  // namespace

void addHeldModel(engine::GameObject& root, std::string_view name, bool blade) {
    auto& gun = part(root, "Model", {}).add<engine::SkinnedMeshRenderer>();
    gun.sharedMesh = engine::Mesh::create(std::string(name) + "_model", blade ? kBladeSize : kGunSize,
                                          blade ? engine::MeshShape::Box : engine::MeshShape::Gun,
                                          blade ? kBladeCenter : kGunCenter);
    gun.setSharedMaterial(engine::Material::create("weapon_metal", kGunMetal));
    auto& forearms = part(root, "Arms", {}).add<engine::SkinnedMeshRenderer>();
    forearms.sharedMesh = engine::Mesh::create("player_arms", kArmsSize, engine::MeshShape::Arms, kArmsCenter);
    forearms.setSharedMaterial(engine::Material::create("player_sleeves", kSleeve));
}

void addPlayerBody(engine::GameObject& rig, float height) {
    auto& body = part(rig, "Body", {}).add<engine::MeshRenderer>();
    body.gameObject().add<engine::MeshFilter>().sharedMesh = engine::Mesh::create(
        "player_body", {kFigureWidth, height, kFigureDepth}, engine::MeshShape::Figure, {0, height / 2, 0});
    body.setSharedMaterial(engine::Material::create("player_sleeves", kSleeve));
}

engine::GameObject* holdWeapon(engine::World& w, engine::Transform& hands, std::string_view templ,
                               const WeaponHud& hud) {
    engine::GameObject* weapon = w.clone(templ);
    if (!weapon) return nullptr;
    auto& t = weapon->transform();
    t.setParent(&hands, false);
    t.localPosition = kArmsInHands;
    t.localRotation = engine::Quat::identity();
    if (!wireHud<ArmControllerScript>(*weapon, hud)) wireHud<Campaign::ArmControllerScript>(*weapon, hud);
    weapon->setActive(true);
    return weapon;
}

void registerWeaponTemplates(engine::Engine& e) {
    engine::World& w = e.world();
    for (const WeaponTuning* t : kWeapons) {
        auto animator = armController(*t);
        w.addTemplate(t->name, [t, animator](engine::GameObject& root) {
            buildWeapon<ArmControllerScript>(root, *t, animator);
        });
        w.addTemplate(std::string(kCampaignPrefix) + t->name, [t, animator](engine::GameObject& root) {
            buildWeapon<Campaign::ArmControllerScript>(root, *t, animator);
        });
    }
}

}  // namespace content
