// The level of "GameScene": a walled yard of packed dirt with concrete
// barriers, wooden crates and wrecked cars to break the zombies' lines,
// explosive barrels and gas tanks on their ways in, eight spawn points along
// the walls, and the player's start in the middle.
//
// The spawner stands at the centre of the yard: it makes its pools only where
// there is ground around it, and drops health packs near the player.
#include "content/game_scene_level.h"

#include <string_view>

#include "content/debris_templates.h"
#include "content/explosive_templates.h"
#include "content/zombie_templates.h"
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "modes/tags.h"
#include "zombies/death_zone.h"
#include "modes/ladder.h"
#include "modes/splash.h"
#include "zombies/spawning.h"
#include "zombies/wave_manager.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;

// --- designer-tuned values ------------------------------------------------------------------------

constexpr float kYardHalf = 50;          // walls stand at ±50 on both axes
constexpr float kGroundThickness = 1;    // top face at y = 0
constexpr float kWallHeight = 4, kWallThickness = 1;

// Spawn points, along the walls and well away from the centre.
constexpr Vec3 kSpawnPoints[] = {{-40, 0, -40}, {0, 0, -44}, {40, 0, -40}, {44, 0, 0},
                                 {40, 0, 40},   {0, 0, 44},  {-40, 0, 40}, {-44, 0, 0}};
constexpr int32_t kZombiesAtTime = 3;  // the wave manager adds 2 per wave
// One boss at a time: the wave manager raises the boss count per release while
// it is below the bosses at home, and a release takes every other pool entry,
// so a larger pool would come out short of its own count.
constexpr int32_t kMaxBoss = 1;
constexpr int32_t kBossAtTime = 1;

// Navigation.
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 1.8f;
constexpr float kAgentClimb = 0.4f;
constexpr float kAgentMaxSlope = 40;
constexpr float kCellSize = 0.3f;

// Explosive props on the zombies' ways in from the walls: a row of barrels
// across the south lane, 10 m apart so each sets off the next, a pair by the
// van, and gas tanks by the east and north-east lanes.
constexpr Vec3 kBarrels[] = {{-10, 0, -30}, {0, 0, -30}, {10, 0, -30}, {-30, 0, 10}, {-31, 0, 11.2f}};
constexpr Vec3 kGasTanks[] = {{30, 0, -4}, {30.8f, 0, -3.2f}, {26, 0, 26}};  // on the ground

// A flooded corner that splashes, a pit in the far corner that leaves a
// zombie at its last point of health, and a ladder up the west wall.
constexpr Vec3 kWaterCenter{38, 0.2f, -38}, kWaterSize{8, 0.4f, 8};
constexpr Vec3 kDeathZoneCenter{-44, 1, -44}, kDeathZoneSize{4, 2, 4};
constexpr Vec3 kLadderCenter{-49, 2, -20}, kLadderSize{1, 4, 1.2f};

constexpr LevelProp kObstacles[] = {
    // Concrete barriers around the centre, gaps on every side.
    {"Barrier", {-12, 0.6f, -6}, {6, 1.2f, 0.6f}, "Concrete (Static)"},
    {"Barrier", {12, 0.6f, 6}, {6, 1.2f, 0.6f}, "Concrete (Static)"},
    {"Barrier", {6, 0.6f, -14}, {0.6f, 1.2f, 6}, "Concrete (Static)"},
    {"Barrier", {-6, 0.6f, 14}, {0.6f, 1.2f, 6}, "Concrete (Static)"},
    // Crate stacks.
    {"Crates", {-24, 1, 20}, {3, 2, 3}, "Wood (Static)"},
    {"Crates", {22, 0.75f, -24}, {2, 1.5f, 4}, "Wood (Static)"},
    {"Crates", {28, 1, 18}, {3, 2, 2}, "Wood (Static)"},
    // Wrecked cars.
    {"Car", {-26, 0.75f, -20}, {4.4f, 1.5f, 1.9f}, "Metal (Static)"},
    {"Car", {18, 0.75f, 30}, {1.9f, 1.5f, 4.4f}, "Metal (Static)"},
    {"Van", {-30, 1.1f, 4}, {2.1f, 2.2f, 5.2f}, "Metal (Static)"},
};

void buildGeometry(engine::World& w) {
    auto& level = w.create("Level").transform();
    buildWalledGround(w, level, {"Yard", kYardHalf, kGroundThickness, kWallHeight, kWallThickness});
    for (const LevelProp& p : kObstacles) levelBlock(w, level, p, engine::NavArea::Obstacle);

    buildNavigation(w, level);
}

void buildSpawner(engine::World& w) {
    // The player and the manager are scene references the spawner finds for
    // itself when the scene starts, since they are built around the level.
    auto& spawner = w.create("ZombieSpawner");
    int index = 0;
    for (Vec3 at : kSpawnPoints)
        w.create("SpawnPoint" + std::to_string(++index), &spawner.transform()).transform().setPosition(at);
    auto& s = spawner.add<Arcade::Spawning>();
    s.Zombies = kZombieTemplate;
    s.ZombiesBoss = kZombieBossTemplate;
    s.HealthPack = kHealthPackTemplate;
    s.ZombiesAtTime = kZombiesAtTime;
    s.MaxBoss = kMaxBoss;
    s.BossAtTime = kBossAtTime;

    w.create("WaveManager").add<Arcade::WaveManager>();
}

void buildExplosiveProps(engine::World& w) {
    auto& props = w.create("ExplosiveProps").transform();
    for (Vec3 at : kBarrels) w.clone(kExplosiveBarrelTemplate, at, {}, &props);
    for (Vec3 at : kGasTanks) w.clone(kGasTankTemplate, at + Vec3(0, kGasTankStandHeight, 0), {}, &props);
}

}  // namespace

namespace {
/// What each surface looks like: packed dirt, grey concrete, weathered wood, rusty metal.
engine::Color surfaceColor(std::string_view surface) {
    if (surface.starts_with("Dirt")) return {0.42f, 0.33f, 0.22f, 1};
    if (surface.starts_with("Concrete")) return {0.58f, 0.58f, 0.56f, 1};
    if (surface.starts_with("Wood")) return {0.55f, 0.38f, 0.20f, 1};
    if (surface.starts_with("Metal")) return {0.36f, 0.30f, 0.28f, 1};
    return engine::Color::white();
}
}  // namespace

engine::GameObject& levelBlock(engine::World& w, engine::Transform& parent, const LevelProp& p, engine::NavArea area) {
    auto& o = w.create(p.name, &parent);
    o.tag = p.surface;
    o.transform().setPosition(p.center);
    o.add<engine::BoxCollider>().size = p.size;
    auto& source = o.add<engine::NavMeshSource>();
    source.area = area;
    if (area == engine::NavArea::Walkable) source.setQuad({0, p.size.y / 2, 0}, Vec2{p.size.x, p.size.z});
    else source.setBox({}, p.size);
    o.add<engine::MeshFilter>().sharedMesh = engine::Mesh::create(std::string(p.name) + "_mesh", p.size);
    o.add<engine::MeshRenderer>().setSharedMaterial(engine::Material::create(p.surface, surfaceColor(p.surface)));
    return o;
}

void buildWalledGround(engine::World& w, engine::Transform& parent, const WalledGround& g) {
    const float span = 2 * g.half + g.wallThickness;
    const LevelProp ground{g.groundName, {0, -g.groundThickness / 2, 0}, {span, g.groundThickness, span},
                           "Dirt (Static)"};
    levelBlock(w, parent, ground, engine::NavArea::Walkable);
    const float wallY = g.wallHeight / 2;
    const LevelProp walls[] = {
        {"WallNorth", {0, wallY, g.half}, {span, g.wallHeight, g.wallThickness}, "Concrete (Static)"},
        {"WallSouth", {0, wallY, -g.half}, {span, g.wallHeight, g.wallThickness}, "Concrete (Static)"},
        {"WallEast", {g.half, wallY, 0}, {g.wallThickness, g.wallHeight, span}, "Concrete (Static)"},
        {"WallWest", {-g.half, wallY, 0}, {g.wallThickness, g.wallHeight, span}, "Concrete (Static)"},
    };
    for (const LevelProp& p : walls) levelBlock(w, parent, p, engine::NavArea::Obstacle);
}

void buildNavigation(engine::World& w, engine::Transform& level) {
    auto& surface = w.create("Navigation", &level).add<engine::NavMeshSurface>();
    surface.agentRadius = kAgentRadius;
    surface.agentHeight = kAgentHeight;
    surface.agentClimb = kAgentClimb;
    surface.agentMaxSlope = kAgentMaxSlope;
    surface.cellSize = kCellSize;
}

namespace {

engine::GameObject& triggerVolume(engine::World& w, engine::Transform& parent, const char* name, Vec3 at, Vec3 size) {
    auto& o = w.create(name, &parent);
    o.transform().setPosition(at);
    auto& c = o.add<engine::BoxCollider>();
    c.isTrigger = true;
    c.size = size;
    return o;
}

void buildVolumes(engine::World& w) {
    auto& volumes = w.create("Volumes").transform();
    auto& water = triggerVolume(w, volumes, "Water", kWaterCenter, kWaterSize);
    water.tag = modes::tags::Water;
    water.add<Splash>().splashPrefab = kWaterSplashTemplate;
    triggerVolume(w, volumes, "DeathZone", kDeathZoneCenter, kDeathZoneSize).add<DeathZone>();
    triggerVolume(w, volumes, "Ladder", kLadderCenter, kLadderSize).add<Ladder>();
}

}  // namespace

void buildGameSceneLevel(engine::World& w) {
    buildGeometry(w);
    buildSpawner(w);
    buildExplosiveProps(w);
    buildVolumes(w);
}

}  // namespace content
