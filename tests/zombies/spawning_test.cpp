// The spawner: the pool, batches and their thresholds, bosses at the
// two-minute marks, health packs, and the end of the release chain; the wave
// manager that grows the batches; the one-shot spawner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/zombie_templates.h"
#include "engine/input/engine_input.h"
#include "modes/health_value.h"
#include "zombies/wave_manager.h"
#include "zombies/zombie_spawning.h"
#include "tests/support/zombie_scene.h"

namespace zombie_test {
namespace {

using engine::Vec3;

int activeZombies(engine::World& w) { return static_cast<int>(w.findAllWithTag("Zombie").size()); }

/// A scene with a full pool whose zombies stand where they are put (no ground
/// under the spawn points' meshes matters here: the player is out of reach).
SceneOptions pooled(int32_t zombiesAtTime = 3) {
    return {.spawnPoints = true, .zombiesAtTime = zombiesAtTime, .playerHealth = 1e9f};
}

void killAll(ZombieScene& s, int count) {
    for (auto* z : s.eng().world().findAll<Arcade::ZombieDie>())
        if (count-- > 0) z->HP = -1;
}

TEST(Spawning, ThePoolOfThirtyIsMadeScatteredAroundSpawnPointsAndTheFirstBatchStandsExactlyOnThem) {
    ZombieScene s({.spawnPoints = true, .maxBoss = 2, .zombiesAtTime = 3});
    s.step();
    EXPECT_EQ(s.logs.count("生成僵尸"), 30);
    EXPECT_EQ(s.logs.count("生成Boss"), 2);
    EXPECT_EQ(s.spawner->MaxZombies, 30);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 27u);
    EXPECT_EQ(s.spawner->SpawnedBoss.size(), 2u);
    auto nearestPoint = [&](Vec3 p) {
        Vec3 best = s.spawnPoints.front();
        for (Vec3 q : s.spawnPoints)
            if (engine::distance(p, q) < engine::distance(p, best)) best = q;
        return best;
    };
    for (auto& ref : s.spawner->SpawnedZombies) {
        ASSERT_FALSE(ref->activeSelf());
        const Vec3 p = ref->transform().position(), q = nearestPoint(p);
        const float dx = p.x - q.x, dz = p.z - q.z;
        EXPECT_TRUE(dx >= -5 && dx <= 4 && dz >= -5 && dz <= 4 && std::fabs(p.y) < 0.2f) << p.str();
        EXPECT_EQ(dx, std::floor(dx));
    }
    const auto released = s.eng().world().findAllWithTag("Zombie");
    ASSERT_EQ(released.size(), 3u);
    for (auto* z : released) {
        const Vec3 p = z->transform().position(), q = nearestPoint(p);
        EXPECT_TRUE(p.x == q.x && p.z == q.z) << p.str();  // the agent keeps it on the mesh's surface
    }
}

TEST(Spawning, ABatchTakesEveryOtherEntryOfThePoolAsItStood) {
    ZombieScene s(pooled());
    s.step();
    s.spawner->stop("Spawn");
    s.spawner->stop("Wait");
    const auto before = s.spawner->SpawnedZombies;
    s.spawner->start("Spawn", s.spawner->Spawn());
    for (size_t k : {0u, 2u, 4u}) EXPECT_TRUE(before[k]->activeSelf()) << k;
    for (size_t k : {1u, 3u, 5u}) EXPECT_FALSE(before[k]->activeSelf()) << k;
    EXPECT_EQ(s.spawner->die.get(), before[4]->get<Arcade::ZombieDie>());
    EXPECT_FALSE(s.spawner->die->Dead);
}

TEST(Spawning, BatchesFollowWhileMoreThanTwiceABatchWaitsThenWaitForMoreThanThrice) {
    ZombieScene s(pooled(3));
    s.step();
    s.runFor(60);  // eight batches: 30 down to 6, then the chain waits
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 6u);
    EXPECT_EQ(activeZombies(s.eng().world()), 24);
    EXPECT_TRUE(s.spawner->isRunning("Wait"));

    killAll(s, 3);  // back in the pool: 9, not enough
    s.runFor(15);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 9u);
    killAll(s, 1);  // 10: a batch, another (7 > 6), then the wait again
    s.runFor(15);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 4u);
    EXPECT_LE(activeZombies(s.eng().world()), 30);
}

struct StopCase {
    const char* name;
    bool playerDies, managerBreaks;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ReleaseChainEnd : public testing::TestWithParam<StopCase> {};

TEST_P(ReleaseChainEnd, NoBatchAfterThePlayersDeathOrWithBreakSet) {
    ZombieScene s(pooled(3));
    s.step();
    s.runFor(60);
    ASSERT_EQ(s.spawner->SpawnedZombies.size(), 6u);
    if (GetParam().playerDies) s.dmg->PlayerIsDead = true;
    if (GetParam().managerBreaks) s.gm->Break = true;
    s.runFor(5);
    killAll(s, 30);
    s.runFor(30);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 30u);
    EXPECT_EQ(activeZombies(s.eng().world()), 0);
    EXPECT_FALSE(s.spawner->isRunning("Spawn"));
}

INSTANTIATE_TEST_SUITE_P(Ends, ReleaseChainEnd,
                         testing::Values(StopCase{"PlayerDead", true, false}, StopCase{"Break", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spawning, BossesComeAtTheTwoMinuteMarkOfWaveTwoAndAgainOnlyOnceAllAreHome) {
    ZombieScene s({.spawnPoints = true, .maxBoss = 2, .zombiesAtTime = 0});
    s.step();
    auto bossesOut = [&] { return static_cast<int>(s.eng().world().findAllWithTag("ZombieBoss").size()); };
    s.runFor(6);  // past the hold of the first wave
    EXPECT_EQ(s.gm->Wavenum, 1);
    s.gm->timer = 119.5f;
    s.runFor(0.3f);
    EXPECT_EQ(bossesOut(), 0);
    s.runFor(0.4f);  // 120 s of play: wave 2
    EXPECT_EQ(s.gm->Wavenum, 2);
    EXPECT_EQ(bossesOut(), 1);
    EXPECT_TRUE(s.spawner->spawnedBoss);
    // Released at 1800, then the boss saw wave 2 in its own late tick: that
    // step is for its next release; this life's health was drawn before it.
    EXPECT_FLOAT_EQ(s.spawner->Die->LowerHP, 2300);
    EXPECT_LE(s.spawner->Die->HP, 1800);

    s.gm->timer = 239.5f;  // the next mark, with the boss still out
    s.runFor(1.5f);
    EXPECT_EQ(bossesOut(), 1);

    s.spawner->Die->HP = -1;
    s.runFor(5.5f);
    EXPECT_EQ(bossesOut(), 0);
    EXPECT_FALSE(s.spawner->spawnedBoss);
    s.gm->timer = 359.5f;
    s.runFor(1.0f);
    EXPECT_EQ(bossesOut(), 1);
}

TEST(Spawning, AReleaseShortOfBossesBringsWhatThePoolHasAndSaysSo) {
    // Two bosses at home, two asked for: the second one's place lies past the
    // end of the pool once the first is out.
    ZombieScene s({.spawnPoints = true, .maxBoss = 2, .zombiesAtTime = 0});
    s.spawner->BossAtTime = 2;
    s.step();
    s.runFor(6);  // past the hold of the first wave
    s.gm->timer = 119.5f;
    s.runFor(1.0f);
    ASSERT_EQ(s.gm->Wavenum, 2);
    EXPECT_EQ(s.eng().world().findAllWithTag("ZombieBoss").size(), 1u);
    EXPECT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    EXPECT_EQ(s.logs.count("Spawning: the boss pool holds too few bosses for a release of 2; the release brings what it has"), 1);
}

TEST(Spawning, ABossHomeAtASpawnerWithoutSpawnPointsStaysInThePool) {
    ZombieScene s({.maxBoss = 1, .zombiesAtTime = 0});
    s.step();
    EXPECT_TRUE(s.spawner->SpawnedBoss.empty());  // nowhere to make the pool
    auto& boss = s.boss({0, 0, 30});  // placed by the scene, home when it dies
    s.step(2);
    boss.HP = -1;
    s.runFor(5.5f);
    ASSERT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    s.gm->timer = 119.5f;
    s.runFor(1.0f);
    ASSERT_EQ(s.gm->Wavenum, 2);
    EXPECT_FALSE(boss.gameObject().activeSelf());
    EXPECT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    EXPECT_EQ(s.logs.count("Spawning: \"ZombieSpawner\" has no spawn points (child objects); no boss is released"), 1);
}

TEST(Spawning, AHealthPackLandsNearThePlayerEveryThirtySecondsAndGoesAfterTwenty) {
    ZombieScene s({.spawnPoints = true, .zombiesAtTime = 0, .playerAt = {10, 0, 10}});
    s.player->get<engine::Rigidbody>()->setKinematic(true);  // it stays where it stands
    s.step();
    auto packs = [&] { return s.eng().world().findAllWithTag("HealthPack"); };
    EXPECT_TRUE(s.spawner->isRunning("Health"));
    s.player->transform().setPosition({-30, 0, -30});  // off to the side: packs lie untouched
    s.runFor(30);
    ASSERT_EQ(packs().size(), 1u);
    const Vec3 p = packs()[0]->transform().position();
    EXPECT_TRUE(p.x >= -35 && p.x <= -26 && p.z >= -35 && p.z <= -26 && p.y == -1) << p.str();
    EXPECT_EQ(packs()[0]->get<HealthValue>()->HealthAdd, 25);
    s.player->transform().setPosition({-45, 0, 45});
    s.runFor(19.5f);
    EXPECT_EQ(packs().size(), 1u);
    s.runFor(1);
    EXPECT_TRUE(packs().empty());

    s.dmg->PlayerIsDead = true;
    s.runFor(31);
    EXPECT_TRUE(packs().empty());
    EXPECT_TRUE(s.spawner->isRunning("Health"));
}

TEST(HealthValue, APackTouchedAtFullHealthDisappearsWithoutHealing) {
    ZombieScene s;
    s.step(2);
    s.eng().world().clone(content::kHealthPackTemplate, {0, -1, 0});  // where the spawner drops it
    s.step(3);
    EXPECT_TRUE(s.eng().world().findAllWithTag("HealthPack").empty());
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 100);

    s.dmg->CurrentHealth = 60;
    s.eng().world().clone(content::kHealthPackTemplate, {0, -1, 0});
    s.step(3);
    EXPECT_TRUE(s.eng().world().findAllWithTag("HealthPack").empty());
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 85);
}

TEST(Spawning, TheTutorialMakesThePoolsButReleasesNothing) {
    ZombieScene s({.sceneName = "Tutorial", .spawnPoints = true, .maxBoss = 1});
    engine::Input::script().tap(engine::InputControl::touchKey("E"));
    s.step();
    s.runFor(40);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 30u);
    EXPECT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    EXPECT_EQ(activeZombies(s.eng().world()), 0);
    EXPECT_TRUE(s.eng().world().findAllWithTag("HealthPack").empty());
}

TEST(WaveManager, EveryNewWaveAddsTwoPerBatchAndABossWhileThePoolHoldsMore) {
    ZombieScene s({.spawnPoints = true, .maxBoss = 3, .zombiesAtTime = 0});
    auto& waves = s.eng().world().create("WaveManager").add<Arcade::WaveManager>();
    s.spawner->BossAtTime = 1;
    s.step();  // wave 0 to 1
    s.step();
    EXPECT_EQ(waves.currentWave, 1);
    EXPECT_EQ(s.spawner->ZombiesAtTime, 2);
    EXPECT_EQ(s.spawner->BossAtTime, 2);
    s.gm->Wavenum = 5;
    s.step();
    EXPECT_EQ(s.spawner->ZombiesAtTime, 4);
    EXPECT_EQ(s.spawner->BossAtTime, 3);
    s.gm->Wavenum = 6;
    s.step();
    EXPECT_EQ(s.spawner->BossAtTime, 3);  // never more than the pool holds
}

TEST(WaveManager, BatchesOfTenNeverComeAgainFromAPoolOfThirty) {
    ZombieScene s(pooled(4));
    s.eng().world().create("WaveManager").add<Arcade::WaveManager>();
    s.step();  // the first batch of 4, then wave 1 makes it 6
    ASSERT_EQ(s.spawner->ZombiesAtTime, 6);
    s.runFor(20);  // batches of 6 while more than 12 wait: 26, 20, 14, 8
    ASSERT_EQ(s.spawner->SpawnedZombies.size(), 8u);
    s.gm->Wavenum += 1;
    s.step();
    s.gm->Wavenum += 1;
    s.step();
    ASSERT_EQ(s.spawner->ZombiesAtTime, 10);

    killAll(s, 30);  // every one of them home again: 30, not more than 3 × 10
    s.runFor(40);
    EXPECT_EQ(s.spawner->SpawnedZombies.size(), 30u);
    EXPECT_EQ(activeZombies(s.eng().world()), 0);
    EXPECT_TRUE(s.spawner->isRunning("Wait"));
}

TEST(ZombieSpawning, EachSpawnPointGetsItsShareOnceThereIsGroundUnderIt) {
    ZombieScene s;
    auto& o = s.eng().world().create("LevelSpawner");
    for (Vec3 at : {Vec3{-10, 0, 0}, Vec3{10, 0, 0}}) s.eng().world().create("Point", &o.transform()).transform().setPosition(at);
    auto& spawner = o.add<ZombieSpawning>();
    spawner.ZombiePrefab = content::kZombieTemplate;
    spawner.ZombiesAtPoint = 2;
    s.step(3);
    EXPECT_EQ(spawner.MaxZombies, 4);
    EXPECT_EQ(spawner.Counter, 4);
    EXPECT_EQ(activeZombies(s.eng().world()), 4);
    EXPECT_EQ(s.logs.count("3"), 1);
}

TEST(Spawning, PooledAndOutAlwaysAddUpToThePoolWhileZombiesDieAndReturn) {
    ZombieScene s({.spawnPoints = true, .zombiesAtTime = 6});
    s.step();  // the start fills the pool
    auto out = [&] {
        size_t n = 0;  // released, alive or lying dead
        for (auto* z : s.eng().world().findAll<Arcade::ZombieDie>()) n += z->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    const size_t pool = static_cast<size_t>(s.spawner->MaxZombies);
    ASSERT_EQ(s.spawner->SpawnedZombies.size() + out(), pool);
    int kills = 0;
    for (int frame = 0; frame < 1500; ++frame) {  // 30 s: batches out, kills, bodies home
        s.step();
        if (frame % 25 == 0)
            for (auto* z : s.eng().world().findAll<Arcade::ZombieDie>())
                if (!z->Dead && z->HP >= 0) {
                    z->HP = -1;
                    ++kills;
                    break;
                }
        ASSERT_EQ(s.spawner->SpawnedZombies.size() + out(), pool) << "frame " << frame;
    }
    EXPECT_GT(kills, 10);
    EXPECT_GT(s.gm->KillCount, 10);
}

}  // namespace
}  // namespace zombie_test
