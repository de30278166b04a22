// Boss zombies: health that grows with every release and wave, fire cloned
// onto the boss, and the boss pool.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/engine_input.h"
#include "engine/render/particle_system.h"
#include "tests/support/zombie_scene.h"

namespace zombie_test {
namespace {

using engine::Vec3;

TEST(ZombieBossDie, ThePoolFillIsAReleaseSoTheFirstRealReleaseDrawsFromEighteenHundred) {
    ZombieScene s({.spawnPoints = true, .maxBoss = 1});
    s.step();  // the spawner's start fills the pools
    ASSERT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    auto& boss = *s.spawner->SpawnedBoss[0]->get<Arcade::ZombieBossDie>();
    EXPECT_FLOAT_EQ(boss.LowerHP, 1300);
    EXPECT_EQ(s.logs.count("生成Boss"), 1);

    s.spawner->Boss();
    EXPECT_FLOAT_EQ(boss.LowerHP, 1800);
    // The bound of the last late tick (the scene's 1000 before the first) stays below the new lower one.
    EXPECT_GE(boss.HP, 1000);
    EXPECT_LE(boss.HP, 1800);
    s.step();
    EXPECT_FLOAT_EQ(boss.UpperHP, 2000);
}

TEST(ZombieBossDie, BurningStandsTheBossWithAFireThatStaysAndNoFlinch) {
    ZombieScene s;
    auto& boss = s.boss({0, 0, 30});
    s.step(2);
    boss.HP = 1e6f;
    // Every late tick far from the player redraws the walk from the boss's own two styles.
    std::set<int32_t> walkStyles;
    for (int f = 0; f < 40; ++f) {
        s.step();
        walkStyles.insert(on<engine::Animator>(boss).getInteger("Walk_Style"));
    }
    EXPECT_EQ(walkStyles, (std::set<int32_t>{2, 3}));
    // Hits and burns take no flinch, even from a boss wearing the animator of
    // a zombie that flinches on "Hit".
    engine::Animator& anim = on<engine::Animator>(boss);
    anim.setController(on<engine::Animator>(s.zombie({20, 0, 30})).controller());
    auto flinches = [&] { return anim.currentState().isTag("Hit"); };
    for (int hit = 0; hit < 3; ++hit) {
        boss.HP -= 100;
        s.step(3);
        EXPECT_FALSE(flinches()) << "hit " << hit;
    }
    boss.HP = 1e6f;
    const std::vector<engine::Color> assets = assetColours(boss);
    engine::Input::script().press(engine::InputControl::mouse(0));
    s.flame(boss.transform().position());
    s.step(2);
    ASSERT_TRUE(boss.activated);
    EXPECT_FALSE(boss.Navi->enabled());
    auto fires = boss.gameObject().getAllInChildren<engine::ParticleSystem>();
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_TRUE(fires[0]->isPlaying());
    s.runFor(1.0f);
    EXPECT_EQ(boss.i, 3);
    EXPECT_FLOAT_EQ(boss.HP, 1e6f - 30);
    EXPECT_FALSE(flinches());
    EXPECT_EQ(drawnColour(boss), engine::Color(0, 0, 0, 1));  // charred, and opaque, as the player sees it
    EXPECT_EQ(assetColours(boss), assets);                    // other bosses keep their skins

    // Dead, home, out again and alight again: a second fire joins the first.
    boss.HP = -1;
    s.runFor(5.5f);
    EXPECT_EQ(s.gm->KillCount, 1);
    ASSERT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    boss.gameObject().setActive(true);
    s.step(2);
    s.flame(boss.transform().position());
    s.step(2);
    EXPECT_EQ(boss.gameObject().getAllInChildren<engine::ParticleSystem>().size(), 2u);
    engine::Input::script().release(engine::InputControl::mouse(0));
}

TEST(ZombieBossDie, ABossKilledInTheTutorialStillReturnsToThePool) {
    ZombieScene s({.sceneName = "Tutorial"});
    engine::Input::script().tap(engine::InputControl::touchKey("E"));  // past the opening panel
    s.step();
    auto& boss = s.boss({0, 0, 30});
    s.step(2);
    boss.HP = -1;
    s.runFor(5.5f);
    EXPECT_FALSE(boss.gameObject().activeSelf());
    ASSERT_EQ(s.spawner->SpawnedBoss.size(), 1u);
    EXPECT_EQ(s.spawner->SpawnedBoss[0].get(), &boss.gameObject());
}

TEST(ZombieBossDie, CampaignBossesGrowOnlyWithTheWavesByOneHundred) {
    ZombieScene s;
    auto& o = s.eng().world().create("CampaignBoss");
    o.setActive(false);
    auto& c = o.add<Campaign::ZombieBossDie>();
    o.add<engine::Animator>();
    c.LowerHP = 800;
    o.setActive(true);
    EXPECT_FLOAT_EQ(c.LowerHP, 800);  // no growth on activation
    s.step();
    c.WaveNum = 5;  // as if the Campaign manager had moved on
    auto& m = s.eng().world().create("CampaignManager").add<Campaign::ManagerGame>();
    c.GameManager = &m;
    s.step(2);
    EXPECT_FLOAT_EQ(c.LowerHP, 900);
}

}  // namespace
}  // namespace zombie_test
