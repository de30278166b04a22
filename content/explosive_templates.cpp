// The explosive props: the red barrel and its wreck, the gas tank with its
// venting fire, smoke, light and sounds and its wreck, and the explosion
// effects they, the grenades and the fired projectiles leave behind.
#include "content/explosive_templates.h"

#include <memory>
#include <vector>

#include "content/content.h"
#include "content/debris_templates.h"
#include "content/prop_look.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "explosives/explosion_script.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/gas_tank_script.h"
#include "modes/tags.h"

namespace content {
namespace {

using engine::Vec3;

// --- designer-tuned values ------------------------------------------------------------------------

constexpr float kBarrelRadius = 0.3f, kBarrelHeight = 0.9f, kBarrelMass = 40;
// Used for both wrecks, whatever the intact prop weighed.
constexpr float kWreckMass = 15;

// The tank's origin is at its middle, so its height is twice the stand height: placed that far
// above the floor, its foot just touches it.
constexpr float kTankRadius = 0.2f, kTankHeight = 2 * kGasTankStandHeight, kTankMass = 8;
constexpr float kTankExplosionTimer = 3;
constexpr float kTankMoveSpeed = 2500;  // thrust × frame time along the tank's down axis
constexpr float kTankRotationSpeed = 20;
constexpr float kTankMaxRotationSpeed = 8;
constexpr float kFlameLength = 2.0f, kTankImpactLength = 0.6f;

constexpr float kExplosionLight = 8, kExplosionLightRange = 20;
// Shorter than the 6 seconds a surface explosion lives, so the fireball's run ends before the
// object goes. Keep that order when tuning.
constexpr float kExplosionSmoke = 4;  // seconds of the fireball and smoke
constexpr float kSurfaceExplosionSeconds = 6;  // despawn of a rocket's surface effect
// debris_templates.cpp has a struct of the same name; both sit in unnamed namespaces, so they do
// not clash.
struct Clip {
    const char* name;
    float length;
};
constexpr Clip kExplosionClips[] = {{"explosion_01", 3.2f}, {"explosion_02", 2.9f}, {"explosion_03", 3.6f}};

// --- parts ----------------------------------------------------------------------------------------


/// A body turns about its object's origin: a barrel's is at its foot, so it
/// stands firm; a gas tank's is at its middle, so that venting tumbles it.
engine::CapsuleCollider& cylinder(engine::GameObject& root, float radius, float height, float mass, bool footed) {
    // The capsule's direction is left at its default, while the casings and projectiles set theirs
    // to z.
    auto& body = root.add<engine::CapsuleCollider>();
    body.radius = radius;
    body.height = height;
    // For the barrel, height 0.9 puts the centre at 0.45, so the body spans 0 to 0.9 above the
    // origin. For the tank the centre stays at 0 and the body reaches equally far up and down.
    body.center = {0, footed ? height / 2 : 0, 0};
    root.add<engine::Rigidbody>().setMass(mass);
    return body;
}

// Called once per registration; the resulting list is then captured by every explosion builder.
engine::ClipList explosionClips() {
    std::vector<engine::ClipList::value_type> clips;
    for (const Clip& c : kExplosionClips) clips.push_back(engine::AudioClip::create(c.name, c.length));
    return clips;
}

// Builds both the general explosion and the surface ones, which differ only in lifetime and flash
// colour. The light and fireball are child objects, while the script and sound source sit on the
// root.
void explosion(engine::GameObject& root, float despawn, engine::Color colour, const engine::ClipList& sounds) {
    auto& w = root.world();
    auto& fx = root.add<ExplosionScript>();
    fx.despawnTime = despawn;
    auto& flash = w.create("Flash", &root.transform()).add<engine::Light>();
    flash.intensity = kExplosionLight;
    flash.range = kExplosionLightRange;
    flash.color = colour;
    // The light starts dark, and the script receives a pointer to it so that it can switch it on.
    flash.setEnabled(false);
    fx.lightFlash = &flash;
    auto& fire = w.create("Fireball", &root.transform()).add<engine::ParticleSystem>();
    fire.loop = false;
    fire.duration = kExplosionSmoke;
    auto& source = root.add<engine::AudioSource>();
    fx.audioSource = &source;
    fx.explosionSounds = sounds;
}

void barrel(engine::GameObject& root) {
    root.tag = modes::tags::ExplosiveBarrel;
    cylinder(root, kBarrelRadius, kBarrelHeight, kBarrelMass, true);
    propLook(root, "explosive_barrel", {2 * kBarrelRadius, kBarrelHeight, 2 * kBarrelRadius}, {0.75f, 0.1f, 0.05f, 1});
    auto& b = root.add<ExplosiveBarrelScript>();
    // Templates are referred to by name, so the explosion and the wreck must be registered under
    // these same constants, as registerExplosiveTemplates does.
    b.explosionPrefab = kExplosionTemplate;
    b.destroyedBarrelPrefab = kDestroyedBarrelTemplate;
    wireBlood(b);
}

void gasTank(engine::GameObject& root) {
    auto& w = root.world();
    root.tag = modes::tags::GasTank;
    // Passing false keeps the origin at the middle, which the valve's offset below depends on.
    cylinder(root, kTankRadius, kTankHeight, kTankMass, false);
    propLook(root, "gas_tank", {2 * kTankRadius, kTankHeight, 2 * kTankRadius}, {0.2f, 0.35f, 0.8f, 1});
    auto& g = root.add<GasTankScript>();
    g.explosionTimer = kTankExplosionTimer;
    g.moveSpeed = kTankMoveSpeed;
    g.rotationSpeed = kTankRotationSpeed;
    g.maxRotationSpeed = kTankMaxRotationSpeed;
    g.explosionPrefab = kExplosionTemplate;
    g.destroyedGasTankPrefab = kDestroyedGasTankTemplate;
    wireBlood(g);
    // The valve at the top vents the fire; the light glows from it.
    auto& valve = w.create("Valve", &root.transform());
    // Half the height above the middle is the top of the tank. If the origin moved to the foot,
    // this offset would have to become the full height.
    valve.transform().localPosition = {0, kTankHeight / 2, 0};
    auto& light = valve.add<engine::Light>();
    light.color = {1, 0.6f, 0.2f, 1};
    g.lightObject = &light;
    // The first letter decides which field receives the system: F goes to flameParticles, anything
    // else to smokeParticles. Renaming either child therefore needs care.
    for (const char* name : {"Flame", "Smoke"}) {
        auto& ps = w.create(name, &valve.transform()).add<engine::ParticleSystem>();
        // Neither fire nor smoke may run on an intact tank, so both wait to be started.
        ps.playOnAwake = false;
        (name[0] == 'F' ? g.flameParticles : g.smokeParticles) = &ps;
    }
    auto& flameSound = valve.add<engine::AudioSource>();
    flameSound.clip = engine::AudioClip::create("gas_flame_loop", kFlameLength);
    flameSound.loop = true;
    g.flameSound = &flameSound;
    // A second source, on the root and apart from the valve's looping one, lets the impact and the
    // flame sound at the same time.
    auto& impact = root.add<engine::AudioSource>();
    impact.clip = engine::AudioClip::create("gas_tank_impact", kTankImpactLength);
    g.impactSound = &impact;
}

/// A wreck's template: its look is made once and worn by every clone.
engine::TemplateBuilder wreck(const char* mesh, float radius, float height, engine::Color colour) {
    // Everything is captured by value because the builder outlives this call and its parameters.
    // The wreck is 0.6 of the intact height: a barrel of 0.9 leaves one of 0.54.
    return [radius, height, look = makePropLook(mesh, {2 * radius, height * 0.6f, 2 * radius}, colour)](
               engine::GameObject& root) {
        // This factor must match the one in the look above, or the collider and the mesh would
        // differ in height.
        cylinder(root, radius, height * 0.6f, kWreckMass, true);
        propLook(root, look);
    };
}

}  // namespace

// The names are made once; every grenade, rocket and prop shares them.
void wireBlood(explosives::BlastProp& p) {
    // Function-local statics are built on the first call and reused by later ones, so wiring a
    // prop does not build the strings again. The pool names come from the array in
    // debris_templates.h, so a name added there is picked up here.
    static const engine::SharedList<std::string> zombie{
        std::vector<std::string>(std::begin(kZombieBloodPoolTemplates), std::end(kZombieBloodPoolTemplates))};
    static const engine::SharedList<std::string> player{std::string(kPlayerBloodPoolTemplate)};
    static const engine::SharedText zombieSplatter{kZombieBloodSplatterTemplate}, playerSplat{kPlayerBloodSplatTemplate};
    p.blood_zombie = zombie;
    p.blood_player = player;
    p.BloodSplatter_zombie = zombieSplatter;
    p.BloodSplatter_player = playerSplat;
}

// Names one explosion per surface for metal, concrete, wood and dirt. Each must match a template
// registered in the loop at the end of registerExplosiveTemplates.
void wireSurfaceExplosions(explosives::SurfaceExplosions& s) {
    static const engine::SharedText metal{kMetalExplosionTemplate}, concrete{kConcreteExplosionTemplate},
        wood{kWoodExplosionTemplate}, dirt{kDirtExplosionTemplate};
    s.explosionMetalPrefab = metal;
    s.explosionConcretePrefab = concrete;
    s.explosionWoodPrefab = wood;
    s.explosionDirtPrefab = dirt;
}

void registerExplosiveTemplates(engine::Engine& e) {
    auto& w = e.world();
    w.addTemplate(kExplosiveBarrelTemplate, barrel);
    w.addTemplate(kDestroyedBarrelTemplate,
                  wreck("explosive_barrel_wreck", kBarrelRadius, kBarrelHeight, {0.25f, 0.12f, 0.1f, 1}));
    w.addTemplate(kGasTankTemplate, gasTank);
    w.addTemplate(kDestroyedGasTankTemplate,
                  wreck("gas_tank_wreck", kTankRadius, kTankHeight, {0.15f, 0.15f, 0.2f, 1}));
    // Every explosion plays from the same three clips.
    const engine::ClipList sounds = explosionClips();
    // A temporary script is created just to read its default despawn time, so the general
    // explosion follows that default without a second constant.
    w.addTemplate(kExplosionTemplate, [sounds](engine::GameObject& root) {
        explosion(root, ExplosionScript().despawnTime, {1, 0.7f, 0.3f, 1}, sounds);
    });
    struct Surface {
        const char* name;
        engine::Color colour;
    };
    // The loop variable is a copy that dies with each pass, so the builder captures the colour by
    // value.
    for (Surface s : {Surface{kMetalExplosionTemplate, {1, 0.9f, 0.7f, 1}},
                      Surface{kConcreteExplosionTemplate, {0.9f, 0.85f, 0.8f, 1}},
                      Surface{kWoodExplosionTemplate, {1, 0.75f, 0.45f, 1}},
                      Surface{kDirtExplosionTemplate, {0.8f, 0.6f, 0.4f, 1}}})
        w.addTemplate(s.name, [c = s.colour, sounds](engine::GameObject& root) {
            // Surface explosions use a fixed lifetime of 6 seconds in place of the script's
            // default.
            explosion(root, kSurfaceExplosionSeconds, c, sounds);
        });
}

}  // namespace content
