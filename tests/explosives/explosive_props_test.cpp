/*
 * Sets off barrels and gas tanks and checks what their blasts do to zombies, bosses, the player,
 * loose bodies and neighbouring props. A test places its props, lets the scene settle, then raises
 * a public flag (explode or isHit) or puts a flame beside a tank, and steps the scene. The outcome
 * is read from lost health, from live objects counted by template name, and from Refs that turn
 * false. Settling comes before the blast, because it sets the health that losses are measured
 * against.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/explosive_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "explosives/explosion_script.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/gas_tank_script.h"
#include "tests/explosives/blast_scene.h"

namespace {

using blast_test::BlastScene;
using blast_test::kToughHP;
using engine::Vec3;

TEST(ExplosiveBarrel, HurtsByForceOverDistanceTakesTenFromThePlayerAndPushesWhatIsInRange) {
    BlastScene s({0, 0, 6});
    auto& barrel = s.prop<ExplosiveBarrelScript>(content::kExplosiveBarrelTemplate, {0, 0, 0});
    struct Case {
        float distance, loss;
    };
    // The loss is 4000 divided by the distance: 4000 / 1 = 4000 and 4000 / 10 = 400. At 12.5 m the
    // division would still give 320, so the expected 0 shows that the range ends there.
    const Case cases[] = {{1, 4000}, {10, 400}, {12.5f, 0}, {12.6f, 0}};
    std::vector<Arcade::ZombieDie*> zombies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Spread round the barrel so that no zombie shields another.
        const float a = float(i) * 1.3f;
        zombies.push_back(&s.zombie({std::sin(a) * cases[i].distance, 0, std::cos(a) * cases[i].distance}));
    }
    auto& crate = s.crate({-6, 0, 0});
    s.settle();
    const float health = s.dmg->CurrentHealth;

    barrel.explode = true;
    s.step();
    for (size_t i = 0; i < std::size(cases); ++i)
        // Zombies settle a few millimetres on the floor before the blast.
        EXPECT_NEAR(kToughHP - zombies[i]->HP, cases[i].loss, cases[i].loss * 0.01f + 0.01f)
            << "zombie at " << cases[i].distance << " m";
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, health - 10);
    EXPECT_TRUE(s.dmg->isRunning("FlashScreen"));
    s.step();  // the push acts in the next physics step
    EXPECT_GT(crate.get<engine::Rigidbody>()->velocity().length(), 0.5f);

    EXPECT_FALSE(barrel.gameObject().activeSelf());  // hidden, not destroyed
    EXPECT_EQ(s.count(content::kDestroyedBarrelTemplate), 1);
    EXPECT_EQ(s.count(content::kExplosionTemplate), 1);
    EXPECT_EQ(s.count("ZombieBloodSplatter"), 2);  // one per zombie hurt
}

TEST(Blast, AVictimAtTheVeryCentreTakesAFiniteHit) {
    // The distance has a lower limit of 0.1 m, so 4000 / 0.1 = 40000 instead of a division by
    // zero. At 2 m the limit plays no part and 4000 / 2 = 2000.
    EXPECT_FLOAT_EQ(explosives::blastDamage(4000, 0), 40000) << "as if ten centimetres away";
    EXPECT_FLOAT_EQ(explosives::blastDamage(4000, 2), 2000);
}

TEST(ExplosiveBarrel, ARowTenMetresApartGoesOffOneLinkPerFrameAndTheEffectsGoOnTheirTimers) {
    BlastScene s;
    std::vector<ExplosiveBarrelScript*> row;
    // With barrels at x = 0, 10, 20 and 30, a blast reaches the next barrel at 10 m but not the
    // one at 20 m, so the chain cannot skip a link.
    for (int i = 0; i < 4; ++i) row.push_back(&s.prop<ExplosiveBarrelScript>(content::kExplosiveBarrelTemplate, {10.0f * i, 0, 0}));
    s.step();
    row[0]->explode = true;
    for (int frame = 1; frame <= 4; ++frame) {
        s.step();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(row[i]->gameObject().activeSelf(), i >= frame) << "barrel " << i << " after frame " << frame;
    }
    EXPECT_EQ(s.count(content::kDestroyedBarrelTemplate), 4);
    EXPECT_EQ(s.count(content::kExplosionTemplate), 4);
    s.runFor(ExplosionScript().despawnTime + 0.1f);
    EXPECT_EQ(s.count(content::kExplosionTemplate), 0);
    EXPECT_EQ(s.count(content::kDestroyedBarrelTemplate), 4);  // wrecks stay
}

TEST(GasTank, AShotTankVentsFliesAndExplodesAfterItsTimerAndASecondHitChangesNothing) {
    BlastScene s;
    auto& tank = s.prop<GasTankScript>(content::kGasTankTemplate, {0, content::kGasTankStandHeight, 0});
    s.step();
    engine::Ref<engine::GameObject> ref(tank.gameObject());
    // Taken after a first step and before the hit, so the later distance measures the flight
    // alone.
    const Vec3 start = tank.transform().position();

    tank.isHit = true;
    s.step();
    EXPECT_TRUE(tank.flameParticles->isPlaying());
    EXPECT_TRUE(tank.flameSound->isPlaying());
    EXPECT_FLOAT_EQ(tank.lightObject->intensity, 3);
    s.runFor(1);
    tank.isHit = true;  // shot again while venting
    // One second of the timer has already passed, so this stops about 0.1 s before the explosion.
    // Had the second hit restarted the timer, the tank would still be there after the next 0.2 s.
    s.runFor(tank.explosionTimer - 1 - 0.1f);
    ASSERT_TRUE(ref);
    EXPECT_GT(engine::distance(tank.transform().position(), start), 1.0f) << "it flies";

    s.runFor(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.count(content::kDestroyedGasTankTemplate), 1);
    EXPECT_EQ(s.count(content::kExplosionTemplate), 1);
    s.runFor(1);
    EXPECT_EQ(s.count(content::kExplosionTemplate), 1);  // no second blast from the second hit
}

TEST(GasTank, AFlameHeatsItToAnExplosionWithoutVentingThatHurtsZombiesNotBossesAndSetsOffTanks) {
    BlastScene s;
    auto& tank = s.prop<GasTankScript>(content::kGasTankTemplate, {0, content::kGasTankStandHeight, 0});
    auto& neighbour = s.prop<GasTankScript>(content::kGasTankTemplate, {8, content::kGasTankStandHeight, 0});
    auto& zombie = s.zombie({0, 0, 4});
    auto& boss = s.boss({-4, 0, 0});
    s.settle();
    engine::Ref<engine::GameObject> ref(tank.gameObject());
    s.flame({0, -0.5f, 0});
    // One contact per fixed step: 200 contacts take 4 s, the blast follows explosionTimer later.
    s.runFor(3.9f);
    EXPECT_LT(tank.temperature, 200);
    // This brings the total to 3.9 s plus explosionTimer, about 0.1 s before the blast is due; the
    // 0.3 s further down carries the run past it.
    s.runFor(0.2f + tank.explosionTimer - 0.2f);
    ASSERT_TRUE(ref);
    // Heat leads to the explosion by another path than a shot: isHit stays false, so there are no
    // flame particles and no light.
    EXPECT_FALSE(tank.isHit);
    EXPECT_FALSE(tank.flameParticles->isPlaying());
    EXPECT_FLOAT_EQ(tank.lightObject->intensity, 0);
    s.runFor(0.3f);
    EXPECT_FALSE(ref);
    // The neighbour 8 m away has been set off but is still venting, so its own explosion must not
    // be counted yet.
    EXPECT_EQ(s.count(content::kExplosionTemplate), 1);
    // The zombie stands 4 m away and loses about 1000; the margin of 40 allows for small shifts in
    // where it stands.
    EXPECT_NEAR(kToughHP - zombie.HP, 4000 / 4.0f, 40);
    EXPECT_EQ(boss.HP, kToughHP);  // pushed only
    EXPECT_TRUE(neighbour.isHit);  // venting now, on its own timer
    EXPECT_TRUE(neighbour.routineStarted);
}

TEST(Explosion, PlaysOneOfItsSoundsFlashesForAMomentAndGoesAfterItsTime) {
    BlastScene s;
    auto& fx = s.prop<ExplosionScript>(content::kExplosionTemplate, {0, 0, 0});
    engine::Ref<engine::GameObject> ref(fx.gameObject());
    s.step();
    ASSERT_TRUE(fx.audioSource->clip);
    EXPECT_TRUE(fx.audioSource->isPlaying());
    bool known = false;
    // The sound is picked from a list, so the test accepts whichever entry was chosen, as long as
    // it is one of them.
    for (auto& c : fx.explosionSounds) known |= c == fx.audioSource->clip;
    EXPECT_TRUE(known);
    EXPECT_TRUE(fx.lightFlash->enabled());
    s.step(2);
    EXPECT_FALSE(fx.lightFlash->enabled());
    // The wider margin of 0.2 s leaves room for the three frames already run.
    s.runFor(fx.despawnTime - 0.2f);
    EXPECT_TRUE(ref);
    s.runFor(0.3f);
    EXPECT_FALSE(ref);
}

TEST(Explosion, WithoutSoundsItLogsOnceAndStaysSilent) {
    BlastScene s;
    // A bare object takes the place of the template, so explosionSounds stays empty and
    // audioSource is the one field filled in.
    auto& o = s.eng().world().create("Bare");
    auto& source = o.add<engine::AudioSource>();
    auto& fx = o.add<ExplosionScript>();
    fx.audioSource = &source;
    s.step();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(s.logs.count("explosionSounds is empty; nothing is picked from it"), 1);
}

}  // namespace
