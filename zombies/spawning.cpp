#include "zombies/spawning.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "modes/damage.h"
#include "modes/manager_game.h"
#include "modes/scene_table.h"
#include "modes/tags.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"
#include "zombies/zombie_kind.h"

namespace {
constexpr int32_t kPoolSize = 30;
constexpr float kPoolCheckRadius = 10.0f;   // the pool is made only where the spawner stands on something
constexpr float kPackCheckRadius = 5.0f;
constexpr int32_t kScatter = 5;             // pool placement: -5..4 around the spawn point
constexpr int32_t kBatchPauseMax = 4;       // seconds between batches and polls: 0..4
constexpr float kBossMark = 120.0f;         // bosses come at multiples of this much play
constexpr int32_t kFirstBossWave = 2;
constexpr float kPackSeconds = 30.0f;       // between health packs
constexpr float kPackLifetime = 20.0f;      // an untouched pack disappears after this
constexpr float kPackBelowPlayer = 1.0f;

float batchPause() { return static_cast<float>(engine::random().wholeNumberBelow(0, kBatchPauseMax + 1)); }
float scatter() { return static_cast<float>(engine::random().wholeNumberBelow(-kScatter, kScatter)); }
}  // namespace

namespace Arcade {

// --- lifecycle ----------------------------------------------------------------------------------

void Spawning::onCreate() {
    spawnedBoss = true;
    MaxZombies = kPoolSize;
}

void Spawning::onStart() {
    findSceneRefs();
    dmg = Player ? Player->gameObject().get<modes::Damage<modes::ArcadeMode>>() : nullptr;
    for (engine::Transform* child : transform().children()) SpawnPoints.push_back(child);
    fillPool(Zombies, MaxZombies, "生成僵尸", SpawnedZombies);
    fillPool(ZombiesBoss, MaxBoss, "生成Boss", SpawnedBoss);
    if (modes::activeSceneIs(modes::scenes::Tutorial)) return;  // the tutorial releases its zombies by other means
    start("Spawn", Spawn());
    start("Health", Health());
}

void Spawning::findSceneRefs() {
    // Both are set by the scene; a scene assembled without them still plays,
    // with the ones it has.
    auto& w = engine::world();
    if (!Player)
        if (engine::GameObject* p = w.findWithTag(modes::tags::Player)) Player = &p->transform();
    if (!gameManager) gameManager = w.findFirst<modes::ManagerGame<modes::ArcadeMode>>();
    if (!Player) engine::log("Spawning: no player in this scene; no health packs, and batches never stop");
    if (!gameManager) engine::log("Spawning: no Arcade ManagerGame in this scene; no bosses are released");
}

void Spawning::fillPool(const std::string& templateName, int32_t count, const char* logLine,
                        std::vector<engine::Ref<engine::GameObject>>& pool) {
    if (count <= 0) return;
    if (SpawnPoints.empty()) {
        engine::log("Spawning: \"" + gameObject().name + "\" has no spawn points (child objects); no pool of \"" +
                    templateName + "\" is made");
        return;
    }
    auto& w = engine::world();
    for (int32_t k = 0; k < count; ++k) {
        engine::Transform* point = pickSpawnPoint();
        if (!engine::Physics::checkSphere(transform().position(), kPoolCheckRadius)) continue;
        engine::log(logLine);
        const engine::Vec3 at = point ? point->position() : transform().position();
        const float a = scatter(), b = scatter();  // in this order, so that a seed gives the same pool
        engine::GameObject* zombie = w.clone(templateName, engine::Vec3(at.x + a, 0, at.z + b));
        if (!zombie) continue;
        pool.push_back(zombie);
        zombie->setActive(false);
    }
}

void Spawning::lateTick() {
    if (gameManager && static_cast<int32_t>(gameManager->timer) % static_cast<int32_t>(kBossMark) == 0 &&
        !spawnedBoss && gameManager->Wavenum >= kFirstBossWave) {
        spawnedBoss = true;
        Boss();
    }
    if (static_cast<int32_t>(SpawnedBoss.size()) == MaxBoss) spawnedBoss = false;  // every boss is home
}

// --- operations -------------------------------------------------------------------------------------

engine::Transform* Spawning::pickSpawnPoint() {
    if (SpawnPoints.empty()) return nullptr;
    SpawnIndex = engine::random().wholeNumberBelow(0, static_cast<int32_t>(SpawnPoints.size()));
    return SpawnPoints[static_cast<size_t>(SpawnIndex)].get();
}

bool Spawning::playerDead() const { return dmg && dmg->PlayerIsDead; }

template <class Health>
Health* Spawning::release(std::vector<engine::Ref<engine::GameObject>>& pool, size_t position) {
    engine::GameObject* zombie = pool[position].get();
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(position));
    if (!zombie) return nullptr;  // destroyed while it waited; nothing to release
    engine::Transform* point = pickSpawnPoint();
    if (point) zombie->transform().setPosition(point->position());
    Health* health = zombie->get<Health>();
    if (health) health->Dead = false;
    if (auto* body = zombie->get<engine::Rigidbody>()) body->setKinematic(false);
    zombie->setActive(true);  // draws its health, looks and voice afresh
    return health;
}

void Spawning::Boss() {
    // A boss that died in the scene comes home even to a spawner without
    // spawn points; it has nowhere to come out, as batches have not.
    if (SpawnPoints.empty()) {
        zombies::warnOnce(warnedNoPointsForBoss_, [&] {
            return "Spawning: \"" + gameObject().name +
                   "\" has no spawn points (child objects); no boss is released";
        });
        return;
    }
    // Taking entry k after k removals takes the entries 0, 2, 4 ... of the
    // pool as it stood; a pool too short for the release gives what it has.
    for (int32_t k = 0; k < BossAtTime; ++k) {
        if (static_cast<size_t>(k) >= SpawnedBoss.size()) {
            // A scene without bosses has nothing to report.
            if (MaxBoss > 0)
                zombies::warnOnce(warnedShortBossPool_, [&] {
                    return "Spawning: the boss pool holds too few bosses for a release of " +
                           std::to_string(BossAtTime) + "; the release brings what it has";
                });
            break;
        }
        Die = release<ZombieBossDie>(SpawnedBoss, static_cast<size_t>(k));
    }
}

ZombieDie* Spawning::releaseZombie() {
    if (SpawnedZombies.empty() || SpawnPoints.empty()) return nullptr;
    die = release<ZombieDie>(SpawnedZombies, 0);
    return die.get();
}

// --- sequences ----------------------------------------------------------------------------------------

engine::Sequence Spawning::Spawn() {
    if (playerDead()) co_return;  // no batch is released any more in this scene
    if (SpawnPoints.empty()) co_return;
    for (int32_t k = 0; k < ZombiesAtTime; ++k) {
        if (static_cast<size_t>(k) >= SpawnedZombies.size()) {
            zombies::warnOnce(warnedShortPool_, [&] {
                return "Spawning: the pool holds too few zombies for a batch of " + std::to_string(ZombiesAtTime) +
                       "; the batch releases what it has";
            });
            break;
        }
        die = release<ZombieDie>(SpawnedZombies, static_cast<size_t>(k));
    }
    co_await wait(batchPause());
    if (static_cast<int32_t>(SpawnedZombies.size()) > 2 * ZombiesAtTime) start("Spawn", Spawn());
    else start("Wait", Wait());
}

engine::Sequence Spawning::Wait() {
    if (static_cast<int32_t>(SpawnedZombies.size()) > 3 * ZombiesAtTime) {
        start("Spawn", Spawn());
        co_return;
    }
    co_await wait(batchPause());
    if (gameManager && gameManager->Break) co_return;  // no batch is released any more in this scene
    start("Wait", Wait());
}

engine::Sequence Spawning::Health() {
    if (Player && engine::Physics::checkSphere(transform().position(), kPackCheckRadius) && !playerDead()) {
        const engine::Vec3 at = Player->position();
        const float a = scatter(), b = scatter();
        if (engine::GameObject* pack =
                engine::world().clone(HealthPack, engine::Vec3(at.x + a, at.y - kPackBelowPlayer, at.z + b)))
            engine::world().destroy(*pack, kPackLifetime);
    }
    co_await wait(kPackSeconds);
    start("Health", Health());
}

void Spawning::describe(engine::Fields& f) {
    f.field("MaxZombies", MaxZombies)
        .field("MaxBoss", MaxBoss)
        .field("ZombiesAtTime", ZombiesAtTime)
        .field("BossAtTime", BossAtTime)
        .field("SpawnIndex", SpawnIndex)
        .field("spawnedBoss", spawnedBoss)
        .field("Zombies", Zombies)
        .field("ZombiesBoss", ZombiesBoss)
        .field("HealthPack", HealthPack);
}

}  // namespace Arcade
