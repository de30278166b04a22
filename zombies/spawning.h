// The Arcade spawner: fills a pool of 30 zombies and MaxBoss bosses when the
// scene starts, all hidden, then releases batches at its spawn points while
// enough of them wait in the pool, bosses at the two-minute marks from the
// second wave on, and a health pack near the player every 30 s. Dead zombies
// append themselves to the pools again, so no more than the pool is ever out.
//
// Release chain: Spawn releases a batch and, while more than 2 × ZombiesAtTime
// wait, the next batch follows 0 to 4 s later; otherwise Wait polls until more
// than 3 × ZombiesAtTime wait. The chain ends for good when the player dies or
// the manager's Break is set. In the scene "Tutorial" only the pools are made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "modes/play_mode.h"

namespace modes {
template <class Mode>
class ManagerGame;
template <class Mode>
class Damage;
}  // namespace modes

namespace zombies {
template <class Mode>
class ZombieDie;
template <class Mode>
class ZombieBossDie;
}  // namespace zombies

namespace Arcade {

class Spawning : public engine::Behaviour {
public:
    // --- scene values ---------------------------------------------------------------------------
    std::string Zombies;      // template of the ordinary zombie
    std::string ZombiesBoss;  // template of the boss
    std::string HealthPack;   // template of the health pack
    int32_t MaxZombies = 30;  // always 30, whatever the scene says
    int32_t MaxBoss = 0;      // bosses in the pool
    int32_t ZombiesAtTime = 3;  // zombies per batch; the wave manager raises it
    int32_t BossAtTime = 1;     // bosses per release; the wave manager raises it
    engine::Ref<modes::ManagerGame<modes::ArcadeMode>> gameManager;
    engine::Ref<engine::Transform> Player;

    // --- state -------------------------------------------------------------------------------------
    std::vector<engine::Ref<engine::GameObject>> SpawnedZombies;  // hidden zombies ready for release
    std::vector<engine::Ref<engine::GameObject>> SpawnedBoss;     // hidden bosses ready for release
    std::vector<engine::Ref<engine::Transform>> SpawnPoints;      // the direct children, in order
    int32_t SpawnIndex = 0;       // the spawn point chosen last
    bool spawnedBoss = true;      // a boss release is out (or not armed yet)
    engine::Ref<zombies::ZombieDie<modes::ArcadeMode>> die;    // the zombie released last
    engine::Ref<zombies::ZombieBossDie<modes::ArcadeMode>> Die;  // the boss released last
    engine::Ref<modes::Damage<modes::ArcadeMode>> dmg;  // the player's health

    void onCreate() override;
    void onStart() override;
    void lateTick() override;

    /// Releases BossAtTime bosses from the pool.
    void Boss();

    /// Releases one zombie from the pool at a spawn point, for a scene that
    /// paces its zombies itself (the tutorial); null when none is left.
    zombies::ZombieDie<modes::ArcadeMode>* releaseZombie();

    /// One batch, then the next batch or the wait.
    engine::Sequence Spawn();
    /// Polls the pool until it is full enough for a batch.
    engine::Sequence Wait();
    /// A health pack near the living player, every 30 s.
    engine::Sequence Health();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Arcade::Spawning"; }

private:
    void findSceneRefs();
    void fillPool(const std::string& templateName, int32_t count, const char* logLine,
                  std::vector<engine::Ref<engine::GameObject>>& pool);
    template <class Health>
    Health* release(std::vector<engine::Ref<engine::GameObject>>& pool, size_t position);
    engine::Transform* pickSpawnPoint();
    bool playerDead() const;

    bool warnedShortPool_ = false, warnedShortBossPool_ = false, warnedNoPointsForBoss_ = false;
};

}  // namespace Arcade
