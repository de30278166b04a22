// The zombie family: the ordinary zombie, the boss with its fire effect, and
// the health pack the spawner drops near the player.
//
// A zombie: capsule body and a trigger volume reaching in front of it (the
// hands), tagged "Zombie"; a rigid body that the pursuit switches between
// dynamic and kinematic; a navigation agent; an animator whose walking
// states carry the tag "Run" (the only ones that move it), three attacks, a
// flinch on "Hit" and a fall on "IsDead"; the skinned body that the looks
// component dresses; a marker above the head; a fire effect; a voice.
// The boss is the same, larger and slower, tagged "ZombieBoss", with no
// flinch, and catches fire by cloning "BossFlames" onto itself.
// Each comes twice: with the Arcade components, and with the Campaign ones
// under the name with the Campaign prefix.
#include "content/zombie_templates.h"

#include <memory>
#include <vector>

#include "content/content.h"
#include "content/play_scene_kit.h"
#include "content/prop_look.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "modes/manager_game.h"
#include "modes/health_value.h"
#include "modes/tags.h"
#include "zombies/attack_reach.h"
#include "zombies/navigation.h"
#include "zombies/random_zombie.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"

namespace content {
namespace {

using engine::AnimatorCondition;
using engine::Vec3;

// --- designer-tuned values ------------------------------------------------------------------------

/// One kind of zombie, as the designers tune it.
struct ZombieTuning {
    // Body.
    float radius, height;   // capsule, feet at the origin
    Vec3 reachCenter, reachSize;  // the trigger volume of the hands
    float mass;
    float agentRadius, stoppingDistance, angularSpeed;
    // Health.
    float lowerHP, upperHP;
    // Looks and strength.
    float lowerDamage, upperDamage;
    float lowerSpeed, upperSpeed;
    float lowerAcceleration, upperAcceleration;
    float lowerPitch;
    // Animation: the walk under which an attack starts.
    float attackDistance;
};

constexpr ZombieTuning kZombie{
    .radius = 0.35f, .height = 1.8f, .reachCenter = {0, 1.1f, 0.55f}, .reachSize = {0.7f, 1.2f, 0.9f},
    .mass = 70, .agentRadius = 0.4f, .stoppingDistance = 0.5f, .angularSpeed = 360,
    .lowerHP = 20, .upperHP = 40,
    .lowerDamage = 4, .upperDamage = 8, .lowerSpeed = 1.6f, .upperSpeed = 3.2f,
    .lowerAcceleration = 6, .upperAcceleration = 10, .lowerPitch = 0.8f,
    .attackDistance = 1.6f};

constexpr ZombieTuning kBoss{
    .radius = 0.6f, .height = 2.8f, .reachCenter = {0, 1.6f, 0.9f}, .reachSize = {1.2f, 1.8f, 1.4f},
    .mass = 250, .agentRadius = 0.7f, .stoppingDistance = 0.8f, .angularSpeed = 180,
    .lowerHP = 800, .upperHP = 1000,
    .lowerDamage = 12, .upperDamage = 20, .lowerSpeed = 1.2f, .upperSpeed = 2.2f,
    .lowerAcceleration = 4, .upperAcceleration = 6, .lowerPitch = 0.5f,
    .attackDistance = 2.4f};

constexpr float kHealthPackWorth = 25;
// The spawner drops a pack 1 m below the player's origin, which is at the
// feet: the kit stands that much higher inside its template.
constexpr float kHealthPackLift = 1.0f;

constexpr float kMarkerHeight = 0.5f;  // above the head
constexpr Vec3 kFoldedHands{0.1f, 0.1f, 0.1f};  // the reach between swings: inside the body

// Clips: name and length in seconds.
struct Clip {
    const char* name;
    float length;
};
constexpr Clip kShamble{"zombie_shamble", 1.3f}, kStagger{"zombie_stagger", 1.1f}, kSprint{"zombie_sprint", 0.7f};
constexpr Clip kSwipe{"zombie_attack_swipe", 1.2f}, kLunge{"zombie_attack_lunge", 1.4f},
    kBite{"zombie_attack_bite", 1.6f};
constexpr Clip kFlinch{"zombie_hit_react", 0.6f}, kFall{"zombie_death_fall", 2.8f};
constexpr Clip kBossStomp{"boss_walk_stomp", 1.6f}, kBossTrudge{"boss_walk_trudge", 1.8f},
    kBossCharge{"boss_run_charge", 0.9f};
constexpr Clip kBossSmash{"boss_attack_smash", 2.0f}, kBossSwing{"boss_attack_swing", 1.7f},
    kBossGrab{"boss_attack_grab", 2.2f};
constexpr Clip kBossFall{"boss_death_collapse", 3.5f};
constexpr Clip kGroan{"zombie_groan_01", 2.6f}, kRoar{"boss_roar_01", 3.2f};
constexpr float kFlameCycle = 1.5f, kBossFlameCycle = 2.0f;

// --- animator controllers ----------------------------------------------------------------------------

/// A walk chosen by "Walk_Style".
struct Gait {
    Clip clip;
    int32_t style;
};

/// Walks tagged "Run" that change style at the end of a cycle, attacks by
/// "AttackVariation" under `attackDistance`, a fall on "IsDead", and with
/// `flinch` a hit reaction on "Hit".
std::shared_ptr<engine::AnimatorController> zombieController(const char* name, const std::vector<Gait>& gaits,
                                                             const std::vector<Clip>& attacks, const Clip* flinch,
                                                             const Clip& fall, float attackDistance) {
    auto c = std::make_shared<engine::AnimatorController>(name);
    c->addFloat("DistanceToPlayer", 10);
    c->addInt("Walk_Style", gaits.front().style);
    c->addInt("AttackVariation", 1);
    c->addFloat("Walk", 1);
    c->addBool("IsDead");
    c->addTrigger("Hit");
    auto& base = c->addLayer("Base Layer");
    for (const Gait& g : gaits) base.addState(g.clip.name, g.clip.length, true, "Run");
    for (const Clip& a : attacks) base.addState(a.name, a.length, false, "Attack");
    if (flinch) base.addState(flinch->name, flinch->length, false, "Hit");
    base.addState(fall.name, fall.length, false, "Dead");
    base.setDefaultState(gaits.front().clip.name);

    base.addAnyStateTransition(fall.name).when("IsDead", AnimatorCondition::If);
    if (flinch) base.addAnyStateTransition(flinch->name).when("Hit", AnimatorCondition::If).when("IsDead", AnimatorCondition::IfNot);

    for (const Gait& from : gaits) {
        for (size_t k = 0; k < attacks.size(); ++k)
            base.addTransition(from.clip.name, attacks[k].name)
                .when("DistanceToPlayer", AnimatorCondition::Less, attackDistance)
                .when("AttackVariation", AnimatorCondition::Equals, static_cast<float>(k + 1));
        for (const Gait& to : gaits)
            if (to.style != from.style)
                base.addTransition(from.clip.name, to.clip.name)
                    .when("Walk_Style", AnimatorCondition::Equals, static_cast<float>(to.style))
                    .exitAt(0.95f);
    }
    // Attacks and the flinch end in the walk of the current style, or the first one.
    auto backToWalking = [&](const char* from) {
        for (const Gait& g : gaits)
            base.addTransition(from, g.clip.name)
                .when("Walk_Style", AnimatorCondition::Equals, static_cast<float>(g.style))
                .exitAt(1.0f);
        base.addTransition(from, gaits.front().clip.name).exitAt(1.0f);
    };
    for (const Clip& a : attacks) backToWalking(a.name);
    if (flinch) backToWalking(flinch->name);
    return c;
}

// --- assets ---------------------------------------------------------------------------------------------

struct Wardrobe {
    std::vector<engine::MeshRef> meshes;
    std::vector<engine::MaterialRef> materials;
};

Wardrobe zombieWardrobe() {
    Wardrobe w;
    for (const char* m : {"zombie_body_worker", "zombie_body_nurse", "zombie_body_soldier", "zombie_body_civilian"})
        w.meshes.push_back(engine::Mesh::create(m, {0.8f, 1.8f, 0.5f}, engine::MeshShape::Figure, {0, 0.9f, 0}));
    w.materials.push_back(engine::Material::create("zombie_skin_pale", {0.78f, 0.80f, 0.72f, 1}));
    w.materials.push_back(engine::Material::create("zombie_skin_rotten", {0.52f, 0.58f, 0.40f, 1}));
    w.materials.push_back(engine::Material::create("zombie_skin_bloody", {0.66f, 0.35f, 0.32f, 1}));
    return w;
}

Wardrobe bossWardrobe() {
    Wardrobe w;
    for (const char* m : {"boss_body_brute", "boss_body_butcher"})
        w.meshes.push_back(engine::Mesh::create(m, {1.4f, 2.8f, 0.9f}, engine::MeshShape::Figure, {0, 1.4f, 0}));
    w.materials.push_back(engine::Material::create("boss_skin_scarred", {0.60f, 0.50f, 0.45f, 1}));
    w.materials.push_back(engine::Material::create("boss_skin_charred", {0.35f, 0.30f, 0.28f, 1}));
    return w;
}

// --- builders --------------------------------------------------------------------------------------------

/// The parts both kinds share; returns the colliders and animator for the health component to wire.
struct Body {
    engine::CapsuleCollider* box;
    engine::BoxCollider* trigger;
    engine::Animator* animator;
    engine::AudioSource* voice;
    engine::GameObject* marker;
};

Body buildBody(engine::GameObject& root, const ZombieTuning& t, std::shared_ptr<const engine::AnimatorController> controller,
               const Wardrobe& looks, const Clip& voiceClip) {
    auto& w = root.world();
    auto& box = root.add<engine::CapsuleCollider>();
    box.radius = t.radius;
    box.height = t.height;
    box.center = {0, t.height / 2, 0};
    auto& trigger = root.add<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = t.reachCenter;
    trigger.size = t.reachSize;
    auto& body = root.add<engine::Rigidbody>();
    body.setMass(t.mass);
    body.setFreezeRotation(true);
    // The agent keeps the zombie on the ground; gravity would only build up
    // a fall between its moves until the body dropped through the floor.
    body.setUseGravity(false);
    auto& agent = root.add<engine::NavMeshAgent>();
    agent.radius = t.agentRadius;
    agent.height = t.height;
    agent.stoppingDistance = t.stoppingDistance;
    agent.angularSpeed = t.angularSpeed;
    auto& animator = root.add<engine::Animator>(std::move(controller));
    auto& voice = root.add<engine::AudioSource>();
    voice.clip = engine::AudioClip::create(voiceClip.name, voiceClip.length);
    voice.volume = 0.8f;

    auto& skin = w.create("Body", &root.transform()).add<engine::SkinnedMeshRenderer>();
    skin.sharedMesh = looks.meshes.front();
    skin.setSharedMaterial(looks.materials.front());

    auto& marker = w.create("Blimp", &root.transform());
    marker.transform().localPosition = {0, t.height + kMarkerHeight, 0};
    marker.layer = kit::kMinimapLayer;
    marker.add<engine::MeshFilter>().sharedMesh = engine::Mesh::create("minimap_marker", {0.4f, 0.05f, 0.4f}, engine::MeshShape::Cylinder);
    marker.add<engine::MeshRenderer>().setSharedMaterial(engine::Material::create("minimap_marker_red", engine::Color::red()));
    // The hands fold against the body between the swings of the attacks.
    auto& swing = root.add<zombies::AttackReach>();
    swing.anim = &animator;
    swing.hands = &trigger;
    swing.reachCenter = t.reachCenter;
    swing.reachSize = t.reachSize;
    swing.foldedCenter = {t.reachCenter.x, t.reachCenter.y, 0};
    swing.foldedSize = kFoldedHands;
    return {&box, &trigger, &animator, &voice, &marker};
}

template <class Health>
void wireHealth(Health& h, const Body& b, const ZombieTuning& t) {
    h.anim = b.animator;
    h.Box = b.box;
    h.Box_Trigger = b.trigger;
    h.Blimp = b.marker;
    h.LowerHP = t.lowerHP;
    h.UpperHP = t.upperHP;
}

template <class Looks>
void wireLooks(Looks& l, const Body& b, const ZombieTuning& t, const Wardrobe& looks) {
    l.ZombieTypeMeshes = looks.meshes;
    l.ZombieTypesMaterials = looks.materials;
    l.ZombieSound = b.voice;
    l.LowerDamage = t.lowerDamage;
    l.UpperDamage = t.upperDamage;
    l.LowerSpeed = t.lowerSpeed;
    l.UpperSpeed = t.upperSpeed;
    l.LowerAccelaration = t.lowerAcceleration;
    l.UpperAccelaration = t.upperAcceleration;
    l.LowerPitch = t.lowerPitch;
}

engine::ParticleSystem& fire(engine::GameObject& o, float cycle) {
    auto& p = o.add<engine::ParticleSystem>();
    p.duration = cycle;
    p.loop = true;
    p.playOnAwake = false;
    return p;
}

/// An ordinary zombie with the health, pursuit and looks of `Mode`.
template <class Mode>
void ordinaryZombie(engine::GameObject& root, const std::shared_ptr<const engine::AnimatorController>& controller,
                    const Wardrobe& looks) {
    root.tag = modes::tags::Zombie;
    root.layer = kit::kZombieLayer;
    const Body b = buildBody(root, kZombie, controller, looks, kGroan);
    auto& flames = root.world().create("Flames", &root.transform());
    flames.transform().localPosition = {0, kZombie.height / 2, 0};
    fire(flames, kFlameCycle);
    auto& health = root.add<zombies::ZombieDie<Mode>>();
    wireHealth(health, b, kZombie);
    health.flames = &flames;
    // A Campaign zombie does not look for the manager whose waves toughen it:
    // as the Campaign scenes carry it, it points at the scene's own.
    if constexpr (!modes::isArcade<Mode>) health.GameManager = root.world().findFirst<modes::ManagerGame<Mode>>();
    root.add<zombies::Navigation<Mode, zombies::OrdinaryZombie>>();
    wireLooks(root.add<zombies::RandomZombie<Mode, zombies::OrdinaryZombie>>(), b, kZombie, looks);
}

/// A boss with the health, pursuit and looks of `Mode`.
template <class Mode>
void bossZombie(engine::GameObject& root, const std::shared_ptr<const engine::AnimatorController>& controller,
                const Wardrobe& looks) {
    root.tag = modes::tags::ZombieBoss;
    const Body b = buildBody(root, kBoss, controller, looks, kRoar);
    auto& health = root.add<zombies::ZombieBossDie<Mode>>();
    wireHealth(health, b, kBoss);
    health.flames = kBossFlamesTemplate;
    root.add<zombies::Navigation<Mode, zombies::BossZombie>>();
    wireLooks(root.add<zombies::RandomZombie<Mode, zombies::BossZombie>>(), b, kBoss, looks);
}

}  // namespace

void registerZombieTemplates(engine::Engine& e) {
    auto& w = e.world();
    // Zombies pass through each other whole, hands and bodies: no two are ever paired, so a pack
    // that piles up costs the physics nothing among itself. Bosses stay on the default layer and
    // still shoulder through a pack.
    engine::Physics::setLayerName(kit::kZombieLayer, "Zombie");
    engine::Physics::ignoreLayerCollision(kit::kZombieLayer, kit::kZombieLayer);
    std::shared_ptr<const engine::AnimatorController> zombieAnim = zombieController(
        "Zombie", {{kShamble, 1}, {kStagger, 2}, {kSprint, 3}}, {kSwipe, kLunge, kBite}, &kFlinch, kFall,
        kZombie.attackDistance);
    std::shared_ptr<const engine::AnimatorController> bossAnim = zombieController(
        "ZombieBoss", {{kBossTrudge, 1}, {kBossStomp, 2}, {kBossCharge, 3}}, {kBossSmash, kBossSwing, kBossGrab},
        nullptr, kBossFall, kBoss.attackDistance);
    const Wardrobe zombieLooks = zombieWardrobe(), bossLooks = bossWardrobe();

    w.addTemplate(kZombieTemplate, [zombieAnim, zombieLooks](engine::GameObject& root) {
        ordinaryZombie<modes::ArcadeMode>(root, zombieAnim, zombieLooks);
    });
    w.addTemplate(kCampaignZombieTemplate, [zombieAnim, zombieLooks](engine::GameObject& root) {
        ordinaryZombie<modes::CampaignMode>(root, zombieAnim, zombieLooks);
    });
    w.addTemplate(kZombieBossTemplate, [bossAnim, bossLooks](engine::GameObject& root) {
        bossZombie<modes::ArcadeMode>(root, bossAnim, bossLooks);
    });
    w.addTemplate(kCampaignZombieBossTemplate, [bossAnim, bossLooks](engine::GameObject& root) {
        bossZombie<modes::CampaignMode>(root, bossAnim, bossLooks);
    });

    w.addTemplate(kBossFlamesTemplate, [](engine::GameObject& root) {
        root.transform().localScale = {2, 2, 2};
        fire(root, kBossFlameCycle);
    });

    // The kit's look is made once; every pack the spawner drops wears it.
    w.addTemplate(kHealthPackTemplate, [look = makePropLook("first_aid_kit", {0.5f, 0.3f, 0.35f},
                                                            {0.8f, 0.1f, 0.1f, 1})](engine::GameObject& root) {
        root.tag = modes::tags::HealthPack;
        auto& pickup = root.add<engine::BoxCollider>();
        pickup.isTrigger = true;
        pickup.center = {0, kHealthPackLift + 0.3f, 0};
        pickup.size = {0.8f, 0.6f, 0.8f};
        root.add<HealthValue>().HealthAdd = kHealthPackWorth;
        auto& kit = root.world().create("Kit", &root.transform());
        kit.transform().localPosition = {0, kHealthPackLift + 0.15f, 0};
        propLook(kit, look);
    });
}

}  // namespace content
