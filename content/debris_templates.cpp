// The short-lived debris of shots: an impact effect per surface (a puff of
// dust, splinters, sparks, a splash, a spray of blood) with its sounds, blood
// pools and splatters, the cartridge cases the guns throw out, the rocket and
// arrow of the projectile weapons, the emitters' bullet and muzzle flash, and
// a shooting target.
#include "content/debris_templates.h"

#include <memory>
#include <vector>

#include "content/content.h"
#include "content/prop_look.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "content/explosive_templates.h"
#include "engine/animation/legacy_animation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/light.h"
#include "explosives/blood_despawn.h"
#include "explosives/bullet_hit.h"
#include "explosives/projectile_script.h"
#include "explosives/target_script.h"
#include "explosives/casing_script.h"
#include "explosives/impact_script.h"
#include "modes/tags.h"
#include "weapons/magazine_script.h"

namespace content {
namespace {

using engine::Vec3;

// --- designer-tuned values ------------------------------------------------------------------------

struct Clip {
    // A null name would go straight to AudioClip::create, so each row spells out both fields.
    const char* name;
    float length;
};

// One row describes one impact template. The array always holds three clips and makeClips walks
// all of them, so a row with only two would pass a null name and zero length for the third.
struct ImpactLook {
    const char* name;
    Clip sounds[3];
    // Copied into ImpactScript::despawnTimer. Water and blood use 4, the solid surfaces 10.
    float despawn;  // seconds
};

// Each row becomes one template. The table must keep static storage, because the builders made
// from it hold references to its rows for as long as the templates exist. A "Static" row lists the
// same clip names as its plain partner but gets its own clip objects.
constexpr ImpactLook kImpacts[] = {
    {kMetalImpactTemplate, {{"impact_metal_01", 0.5f}, {"impact_metal_02", 0.6f}, {"impact_metal_03", 0.45f}}, 10},
    {kMetalStaticImpactTemplate, {{"impact_metal_01", 0.5f}, {"impact_metal_02", 0.6f}, {"impact_metal_03", 0.45f}}, 10},
    {kWoodImpactTemplate, {{"impact_wood_01", 0.4f}, {"impact_wood_02", 0.35f}, {"impact_wood_03", 0.4f}}, 10},
    {kWoodStaticImpactTemplate, {{"impact_wood_01", 0.4f}, {"impact_wood_02", 0.35f}, {"impact_wood_03", 0.4f}}, 10},
    {kConcreteImpactTemplate, {{"impact_concrete_01", 0.45f}, {"impact_concrete_02", 0.5f}, {"impact_concrete_03", 0.4f}}, 10},
    {kConcreteStaticImpactTemplate, {{"impact_concrete_01", 0.45f}, {"impact_concrete_02", 0.5f}, {"impact_concrete_03", 0.4f}}, 10},
    {kDirtImpactTemplate, {{"impact_dirt_01", 0.3f}, {"impact_dirt_02", 0.35f}, {"impact_dirt_03", 0.3f}}, 10},
    {kDirtStaticImpactTemplate, {{"impact_dirt_01", 0.3f}, {"impact_dirt_02", 0.35f}, {"impact_dirt_03", 0.3f}}, 10},
    {kWaterImpactTemplate, {{"impact_water_01", 0.7f}, {"impact_water_02", 0.8f}, {"impact_water_03", 0.6f}}, 4},
    {kBloodImpactTemplate, {{"impact_flesh_01", 0.3f}, {"impact_flesh_02", 0.35f}, {"impact_flesh_03", 0.3f}}, 4},
};
// Particle duration shared by the surface impacts, the blood spray and the water splash. The spray
// also uses it as its destroy delay, so changing it moves both together.
constexpr float kImpactParticles = 1.0f;

// The thin axis differs: a pool is 1 cm thick along y and lies flat, while a splatter is 1 cm
// thick along z and stands like a decal on a wall.
constexpr Vec3 kPoolSize{1.2f, 0.01f, 1.2f}, kSplatterSize{0.8f, 0.8f, 0.01f};

// The two clip tables may differ in length, since makeClips takes the count from the array type.
constexpr Clip kCasingClips[] = {{"casing_bounce_01", 0.25f}, {"casing_bounce_02", 0.3f}, {"casing_bounce_03", 0.2f}};
constexpr Clip kShellClips[] = {{"shell_bounce_01", 0.3f}, {"shell_bounce_02", 0.35f}};

/// A cartridge case's body and its throw out of the gun, in its own axes.
struct CasingTuning {
    const char* mesh;
    // The same radius and length shape both the collider and the visible mesh, so the two cannot
    // drift apart.
    float radius, length, mass;
    // Lower and upper bounds per axis, copied one by one into CasingScript. Equal bounds of zero
    // leave nothing to draw on that axis.
    float minX, maxX, minY, maxY, minZ, maxZ;  // N
    float minSpin, maxSpin;                    // N·m
    // Copied to CasingScript::SawnOffShotgunCasing. The one row that sets it leaves its axis
    // ranges at zero.
    bool sawnOff;
};
// Values are matched by position, so a reordered field silently shifts them. Read in order: radius
// 0.006, length 0.04, mass 0.05, x force 2 to 4, y 1 to 2, z -0.5 to 0.5, spin 0.002 to 0.006.
constexpr CasingTuning kCasing{"rifle_casing", 0.006f, 0.04f, 0.05f, 2, 4, 1, 2, -0.5f, 0.5f, 0.002f, 0.006f, false};
constexpr CasingTuning kShotgunShell{"shotgun_shell", 0.011f, 0.07f, 0.1f, 3, 5, 1.5f, 2.5f, -0.5f, 0.5f, 0.004f, 0.01f, false};
// The sawn-off's shells are thrown backwards by a fixed draw of 40..80 N.
constexpr CasingTuning kSawnOffShell{"shotgun_shell", 0.011f, 0.07f, 2.0f, 0, 0, 0, 0, 0, 0, 0.004f, 0.01f, true};

// A rifle magazine: a light box that hops up out of the gun and clacks.
constexpr engine::Vec3 kMagazineSize{0.03f, 0.12f, 0.06f};
constexpr float kMagazineMass = 0.3f, kMagazineEject = 40;  // kg, N

/// A fired projectile: its body, its launch and its blast.
struct ProjectileTuning {
    const char* mesh;
    // This radius is the body's own, not the blast's, which is radiusOfBlast below.
    float radius, length, mass;
    // These become ProjectileScript's force, radius and power, in that order.
    float force, radiusOfBlast, power;
    bool arrow;
};
// By position: a body of radius 0.06, length 0.8 and mass 4, then force 5000, blast radius 8 and
// power 250.
constexpr ProjectileTuning kRocket{"rocket", 0.06f, 0.8f, 4, 5000, 8, 250, false};
constexpr ProjectileTuning kArrow{"arrow", 0.01f, 0.7f, 0.1f, 150, 1, 20, true};

// The bullet force here goes to BulletHit. The launch force comes from whatever fires the bullet,
// as the minigun's ShootForce does.
constexpr float kBulletRadius = 0.02f, kBulletMass = 0.02f, kBulletForce = 10;
constexpr float kMuzzleFlashLight = 2, kMuzzleFlashRange = 4;
constexpr Vec3 kTargetSize{0.6f, 1.2f, 0.05f};
constexpr float kTargetDownLength = 0.6f;

// --- parts ----------------------------------------------------------------------------------------

// Clips are shared data: a template makes its own once, and every clone
// takes them from it.
using Clips = engine::ClipList;

// N is deduced from the array, so no count has to be passed or kept in step. Call it while
// registering a template, not inside the builder, or every clone would make new clips.
template <size_t N>
Clips makeClips(const Clip (&clips)[N]) {
    std::vector<engine::ClipList::value_type> out;
    for (const Clip& c : clips) out.push_back(engine::AudioClip::create(c.name, c.length));
    return out;
}

// Builds one impact effect. The source gets no clip here; the script holds both the source and the
// list of sounds. The script is still written to after the source is added, so this relies on add
// leaving earlier components at their address.
void impact(engine::GameObject& root, const ImpactLook& look, const Clips& sounds) {
    auto& fx = root.add<ImpactScript>();
    fx.despawnTimer = look.despawn;
    auto& source = root.add<engine::AudioSource>();
    fx.audioSource = &source;
    fx.impactSounds = sounds;
    auto& ps = root.add<engine::ParticleSystem>();
    // One burst per impact; a looping system would go on emitting until the object is removed.
    ps.loop = false;
    ps.duration = kImpactParticles;
}

// Pools carry BloodDespawn on top of their look, whereas the splatter templates below receive the
// look alone.
void bloodPool(engine::GameObject& root, const PropLook& look) {
    propLook(root, look);
    root.add<BloodDespawn>();
}

// Turns the body's measures into the mesh's size: the diameter across x and y, the length along z.
// For kCasing that gives 0.012 by 0.012 by 0.04.
PropLook casingLook(const CasingTuning& t) {
    return makePropLook(t.mesh, {2 * t.radius, 2 * t.radius, t.length}, {0.8f, 0.65f, 0.25f, 1});
}

// Shared by all three cartridge templates, which differ only in their tuning, look and sounds. The
// look and clips arrive ready-made, so a burst of fire does not rebuild them for each case.
void casing(engine::GameObject& root, const CasingTuning& t, const PropLook& look, const Clips& sounds) {
    auto& body = root.add<engine::CapsuleCollider>();
    body.radius = t.radius;
    body.height = t.length;
    // The long axis must be z to match casingLook, which puts the length in the third component.
    body.direction = engine::CapsuleCollider::Z;
    root.add<engine::Rigidbody>().setMass(t.mass);
    propLook(root, look);
    auto& source = root.add<engine::AudioSource>();
    auto& c = root.add<CasingScript>();
    c.minimumXForce = t.minX;
    c.maximumXForce = t.maxX;
    c.minimumYForce = t.minY;
    c.maximumYForce = t.maxY;
    c.minimumZForce = t.minZ;
    c.maximumZForce = t.maxZ;
    c.minimumRotation = t.minSpin;
    c.maximumRotation = t.maxSpin;
    // Tells the script to use the sawn-off's own throw in place of the axis ranges above.
    c.SawnOffShotgunCasing = t.sawnOff;
    c.audioSource = &source;
    c.casingSounds = sounds;
}

// Builds the rocket and the arrow from the same parts. Unlike the casings, the look is given by
// mesh, size and colour on each call and not prepared at registration.
void projectile(engine::GameObject& root, const ProjectileTuning& t) {
    auto& body = root.add<engine::CapsuleCollider>();
    body.radius = t.radius;
    body.height = t.length;
    body.direction = engine::CapsuleCollider::Z;  // nose along forward
    auto& rb = root.add<engine::Rigidbody>();
    rb.setMass(t.mass);
    propLook(root, t.mesh, {2 * t.radius, 2 * t.radius, t.length}, {0.3f, 0.32f, 0.28f, 1});
    auto& p = root.add<ProjectileScript>();
    p.force = t.force;
    // The blast radius, not the collider's: 8 for the rocket, whose body has a radius of 0.06.
    p.radius = t.radiusOfBlast;
    p.power = t.power;
    p.isArrow = t.arrow;
    // These two calls fill in the template names for the surface explosions and the blood, which
    // the tuning does not carry.
    wireSurfaceExplosions(p);
    wireBlood(p);
}

// Maps a surface tag to the impact template spawned for it. Every name here must also have a row
// in kImpacts, or no template is registered under it. Blood has no entry, as it is set through its
// own field on BulletHit.
constexpr explosives::SurfaceImpact kBulletImpacts[] = {
    {"Metal", kMetalImpactTemplate},         {"Metal (Static)", kMetalStaticImpactTemplate},
    {"Wood", kWoodImpactTemplate},           {"Wood (Static)", kWoodStaticImpactTemplate},
    {"Concrete", kConcreteImpactTemplate},   {"Concrete (Static)", kConcreteStaticImpactTemplate},
    {"Dirt", kDirtImpactTemplate},           {"Dirt (Static)", kDirtStaticImpactTemplate},
    {modes::tags::Water, kWaterImpactTemplate}};

void bullet(engine::GameObject& root) {
    root.add<engine::SphereCollider>().radius = kBulletRadius;
    auto& rb = root.add<engine::Rigidbody>();
    rb.setMass(kBulletMass);
    auto& b = root.add<explosives::BulletHit>();
    b.bulletForce = kBulletForce;
    b.bloodImpact = kBloodImpactTemplate;
    // Metal is named here as well as in the table, so a change of the metal effect has to be made
    // in both places.
    b.metalImpact = kMetalImpactTemplate;
    b.impacts = kBulletImpacts;
}

// Builds the target with its origin at the foot of the board.
void shootingTarget(engine::GameObject& root) {
    root.tag = modes::tags::Target;
    auto& board = root.add<engine::BoxCollider>();
    board.size = kTargetSize;
    // Raising the box by half its height, 0.6, makes it span y from 0 to 1.2, so the target stands
    // on the point where it is placed.
    board.center = {0, kTargetSize.y / 2, 0};
    propLook(root, "shooting_target", kTargetSize, {0.9f, 0.9f, 0.85f, 1});
    // The clip is added under the script's own constant, so the name the script uses and the name
    // registered here stay the same.
    root.add<engine::LegacyAnimation>().addClip(explosives::TargetScript::kDownClip, kTargetDownLength);
    root.add<explosives::TargetScript>();
}

}  // namespace

// Prepares looks and clips once, stores them in the builders' captures, and leaves the objects
// themselves to be built when a template is instantiated.
void registerDebrisTemplates(engine::Engine& e) {
    auto& w = e.world();
    // Capturing the row by reference is sound only because kImpacts has static storage; a local
    // table would be gone by the time a builder runs.
    for (const ImpactLook& look : kImpacts)
        w.addTemplate(look.name, [&look, sounds = makeClips(look.sounds)](engine::GameObject& root) {
            impact(root, look, sounds);
        });

    const engine::Color zombieRed{0.35f, 0.05f, 0.03f, 1}, playerRed{0.55f, 0.02f, 0.02f, 1};
    int variant = 0;
    for (const char* name : kZombieBloodPoolTemplates) {
        // One mesh per name, paired by position. The loop does not check the bound, so a fourth
        // name in kZombieBloodPoolTemplates needs a fourth mesh here.
        static const char* const meshes[] = {"blood_pool_a", "blood_pool_b", "blood_pool_c"};
        const char* mesh = meshes[variant++];
        w.addTemplate(name, [look = makePropLook(mesh, kPoolSize, zombieRed)](engine::GameObject& root) {
            bloodPool(root, look);
        });
    }
    // The player has a single pool, which reuses the first zombie mesh in a brighter red.
    w.addTemplate(kPlayerBloodPoolTemplate, [look = makePropLook("blood_pool_a", kPoolSize, playerRed)](
                                                engine::GameObject& root) { bloodPool(root, look); });
    w.addTemplate(kZombieBloodSplatterTemplate, [look = makePropLook("blood_splatter", kSplatterSize, zombieRed)](
                                                    engine::GameObject& root) { propLook(root, look); });
    w.addTemplate(kPlayerBloodSplatTemplate, [look = makePropLook("blood_splatter", kSplatterSize, playerRed)](
                                                 engine::GameObject& root) { propLook(root, look); });
    w.addTemplate(kZombieBloodSprayTemplate, [](engine::GameObject& root) {
        auto& ps = root.add<engine::ParticleSystem>();
        ps.loop = false;
        ps.duration = kImpactParticles;
        // No script on this object removes it, so the builder schedules its destruction itself,
        // after the same time the particles run.
        root.world().destroy(root, kImpactParticles);
    });

    w.addTemplate(kCasingTemplate, [look = casingLook(kCasing), sounds = makeClips(kCasingClips)](engine::GameObject& root) {
        casing(root, kCasing, look, sounds);
    });
    // Both shell templates use kShellClips, but each call to makeClips creates a separate set of
    // clips.
    w.addTemplate(kShotgunShellTemplate, [look = casingLook(kShotgunShell), sounds = makeClips(kShellClips)](
                                             engine::GameObject& root) { casing(root, kShotgunShell, look, sounds); });
    w.addTemplate(kSawnOffShellTemplate, [look = casingLook(kSawnOffShell), sounds = makeClips(kShellClips)](
                                             engine::GameObject& root) { casing(root, kSawnOffShell, look, sounds); });
    // There is only one sound, so the clip is set directly on the source and the script needs just
    // a pointer to that source, not a list.
    w.addTemplate(kDroppedMagazineTemplate, [look = makePropLook("rifle_magazine", kMagazineSize, {0.2f, 0.2f, 0.22f, 1}),
                                             sound = engine::AudioClip::create("magazine_impact", 0.3f)](engine::GameObject& root) {
        root.add<engine::BoxCollider>().size = kMagazineSize;
        root.add<engine::Rigidbody>().setMass(kMagazineMass);
        propLook(root, look);
        auto& source = root.add<engine::AudioSource>();
        source.clip = sound;
        auto& m = root.add<MagazineScript>();
        m.ejectForce = kMagazineEject;
        m.impactSound = &source;
    });

    // Nothing is captured here: kRocket and kArrow are constants at namespace scope.
    w.addTemplate(kRocketTemplate, [](engine::GameObject& root) { projectile(root, kRocket); });
    w.addTemplate(kArrowTemplate, [](engine::GameObject& root) { projectile(root, kArrow); });
    w.addTemplate(kBulletTemplate, bullet);
    w.addTemplate(kMuzzleFlashTemplate, [](engine::GameObject& root) {
        auto& light = root.add<engine::Light>();
        light.intensity = kMuzzleFlashLight;
        light.range = kMuzzleFlashRange;
        light.color = {1, 0.8f, 0.4f, 1};
    });
    w.addTemplate(kShootingTargetTemplate, shootingTarget);
    w.addTemplate(kWaterSplashTemplate, [](engine::GameObject& root) {
        auto& ps = root.add<engine::ParticleSystem>();
        ps.loop = false;
        // Stays idle until something starts it, unlike the impacts and the spray, which leave this
        // setting at its default.
        ps.playOnAwake = false;
        ps.duration = kImpactParticles;
    });
}

}  // namespace content
