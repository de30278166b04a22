// Ordinary zombies: health, hit reactions, burning, death, the kill report
// and the return to the pool.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/engine_input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_queries.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "tests/support/zombie_scene.h"

namespace zombie_test {
namespace {

using engine::Vec3;

constexpr Vec3 kFar{0, 0, 30};  // well away from the player at the origin

// Compares object addresses, not contents, and returns false for an empty pool.
bool inPool(const std::vector<engine::Ref<engine::GameObject>>& pool, engine::GameObject& o) {
    return std::any_of(pool.begin(), pool.end(), [&](auto& r) { return r.get() == &o; });
}

// Follows HP and lastHP: the first step brings them level and plays the flinch, one second lets it
// end in Run, and taking 3 points away makes them differ again.
TEST(ZombieDie, ActivationFlinchesOnceWithTheNewHealthAndEveryLaterHitFlinchesAgain) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    auto& anim = on<engine::Animator>(z);
    const float drawn = z.HP;
    EXPECT_GE(drawn, 20.0f);
    EXPECT_LE(drawn, 40.0f);
    s.step();
    EXPECT_EQ(z.lastHP, z.HP);
    EXPECT_TRUE(anim.currentState().isTag("Hit"));
    s.runFor(1.0f);
    EXPECT_TRUE(anim.currentState().isTag("Run"));
    EXPECT_FALSE(z.isRunning("Hit"));

    z.HP -= 3;
    s.step();
    EXPECT_TRUE(anim.currentState().isTag("Hit"));
}

// Pins the boundary of death: an HP of 0 survives three frames, and -1 kills on the next one.
TEST(ZombieDie, ExactlyZeroHealthIsAliveAndOneMorePointKills) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    s.step(2);
    z.HP = 0;  // the kill volume's doing
    s.step(3);
    EXPECT_FALSE(z.Dead);
    EXPECT_FALSE(on<engine::Animator>(z).getBool("IsDead"));
    EXPECT_EQ(s.gm->KillCount, 0);

    z.HP -= 1;
    s.step();
    EXPECT_TRUE(z.Dead);
    EXPECT_TRUE(on<engine::Animator>(z).getBool("IsDead"));
    EXPECT_EQ(s.gm->KillCount, 1);
}

// Both hits land before the next frame, so an HP of 30 is already -170 when the zombie first sees
// it. Six seconds outlast the five the body lies, so a second count on the way to the pool would
// show as well.
TEST(ZombieDie, TwoLethalHitsInOneFrameCountOneKillThroughTheWholeDeath) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    s.step(2);
    z.HP -= 100;
    z.HP -= 100;
    s.runFor(6);
    EXPECT_EQ(s.gm->KillCount, 1);
}

TEST(ZombieDie, TheBodyLiesFiveSecondsWithoutCollidersOrAgentThenJoinsThePool) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    engine::GameObject& o = z.gameObject();
    s.step(2);
    z.HP = -1;
    s.step();
    // With the step before it this is 4.82 s after death, just short of the five seconds. The 0.3
    // s further down carry it to 5.12 s.
    s.runFor(4.8f);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(on<engine::CapsuleCollider>(z).enabled());
    EXPECT_FALSE(z.Box_Trigger->enabled());
    EXPECT_FALSE(on<engine::NavMeshAgent>(z).enabled());
    EXPECT_TRUE(on<engine::Rigidbody>(z).isKinematic());
    EXPECT_FALSE(z.Blimp->activeSelf());
    EXPECT_FALSE(inPool(s.spawner->SpawnedZombies, o));

    s.runFor(0.3f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_TRUE(inPool(s.spawner->SpawnedZombies, o));
    // inPool() cannot tell one entry from two, so the entries are counted. A body listed twice
    // could be handed out twice.
    EXPECT_EQ(std::count_if(s.spawner->SpawnedZombies.begin(), s.spawner->SpawnedZombies.end(),
                            [&](auto& r) { return r.get() == &o; }),
              1);
    EXPECT_EQ(s.gm->KillCount, 1);

    // Back from the pool it is whole again and does not start dead.
    o.setActive(true);
    s.step(2);
    EXPECT_FALSE(z.Dead);
    EXPECT_TRUE(on<engine::CapsuleCollider>(z).enabled());
    EXPECT_FALSE(on<engine::Animator>(z).getBool("IsDead"));
    // HP was -1 at death, so a value of at least 0 shows that the old health was replaced.
    EXPECT_GE(z.HP, 0.0f);
}

TEST(ZombieDie, InTheTutorialTheKillGoesToTheTutorialManagerAndTheBodyIsNotPooled) {
    // This scene name makes build() create the tutorial manager instead of the Arcade one, so s.gm
    // stays null and the kill is read from s.tutorial.
    ZombieScene s({.sceneName = "Tutorial"});
    auto& z = s.zombie(kFar);
    s.step(2);
    z.HP = -1;
    s.step();
    EXPECT_EQ(s.tutorial->KillCount, 1);
    // The tutorial holds the game behind a panel until the player goes on with E.
    engine::Input::script().tap(engine::InputControl::touchKey("E"));
    s.step();
    // The wait below needs running game time. If the clock were still held, the body would never
    // leave and the later checks would fail for the wrong reason.
    ASSERT_EQ(s.eng().clock().timeScale, 1);
    s.runFor(5.5f);
    EXPECT_FALSE(z.gameObject().activeSelf());
    EXPECT_TRUE(s.spawner->SpawnedZombies.empty());
}

TEST(ZombieDie, FireBurnsInGrowingStepsRoamsWithoutFlinchingAndCarriesOnInTheNextLife) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    auto& bystander = s.zombie({20, 0, 30});  // drawn from the same material assets
    s.step(2);
    const std::vector<engine::Color> assets = assetColours(z);
    const engine::Color bystanderColour = drawnColour(bystander);
    const engine::Color charred(0, 0, 0, 1);  // black, and still hiding what stands behind it
    ASSERT_NE(drawnColour(z), charred);
    z.HP = 1e6f;
    s.step();  // the flinch for the new health
    s.runFor(1);
    const float before = z.HP;
    const float lastDistance = on<engine::Animator>(z).getFloat("DistanceToPlayer");
    engine::Input::script().press(engine::InputControl::mouse(0));
    s.flame(z.transform().position());
    s.step(2);
    ASSERT_TRUE(z.activated);
    EXPECT_TRUE(z.flames->activeSelf());
    EXPECT_TRUE(z.flames->get<engine::ParticleSystem>()->isPlaying());
    EXPECT_FALSE(z.navi->enabled());
    EXPECT_EQ(z.i, 1);
    EXPECT_FLOAT_EQ(z.HP, before - 5);

    s.runFor(1.0f);  // two more steps: 10 and 15
    EXPECT_EQ(z.i, 3);
    EXPECT_FLOAT_EQ(z.HP, before - 30);
    EXPECT_FALSE(z.isRunning("Hit"));
    EXPECT_FALSE(on<engine::Animator>(z).currentState().isTag("Hit"));
    EXPECT_FLOAT_EQ(on<engine::Animator>(z).getFloat("DistanceToPlayer"), lastDistance);
    // The body the player sees is charred; the assets and the zombie beside it are not. The
    // step lowers the colour by (10, 10, 10, 1), alpha included, but the skin is opaque.
    EXPECT_EQ(z.gameObject().getInChildren<engine::SkinnedMeshRenderer>()->sharedMaterial()->color,
              engine::Color(0, 0, 0, 0));
    EXPECT_EQ(drawnColour(z), charred);
    EXPECT_EQ(assetColours(z), assets);
    EXPECT_EQ(drawnColour(bystander), bystanderColour);

    const Vec3 roam = on<engine::NavMeshAgent>(z).destination();
    EXPECT_EQ(roam, z.randomPosition);
    EXPECT_EQ(roam.y, 0);
    EXPECT_TRUE(roam.x >= -200 && roam.x <= 199 && roam.z >= -200 && roam.z <= 199);
    s.runFor(20);
    EXPECT_NE(on<engine::NavMeshAgent>(z).destination(), roam);

    // Burnt to death, pooled, and set alight again: the series goes on.
    z.HP = -1;
    s.runFor(5.5f);
    const int32_t steps = z.i;
    z.gameObject().setActive(true);
    s.step(2);
    EXPECT_NE(drawnColour(z), charred);  // a fresh look for the new life
    z.HP = 1000;
    s.flame(z.transform().position());  // it roamed away from the first one
    s.step(2);
    EXPECT_TRUE(z.activated);
    EXPECT_EQ(drawnColour(z), charred);
    EXPECT_EQ(assetColours(z), assets);
    EXPECT_EQ(z.i, steps + 1);
    EXPECT_FLOAT_EQ(z.HP, 1000 - 5.0f * (steps + 1));
    engine::Input::script().release(engine::InputControl::mouse(0));
}

// The counterpart to the burning test: the same flame, but no input held. The agent staying
// enabled matters because ignition switches it off.
TEST(ZombieDie, FlameWithoutTheTriggerHeldDoesNotIgnite) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    s.step(2);
    s.flame(z.transform().position());
    s.step(5);
    EXPECT_FALSE(z.activated);
    EXPECT_TRUE(z.navi->enabled());
}

// Three waves pass while the zombie is inactive, yet its range grows only once: a lower bound of
// 70 becomes 120, not 220, and the upper bound is twice that, 240.
TEST(ZombieDie, APooledZombieGrowsOneWaveStepWhenItComesBackAndKeepsItsHealthUntilTheNextDraw) {
    ZombieScene s;
    auto& z = s.zombie(kFar);
    s.step(2);
    const float lower = z.LowerHP;
    z.gameObject().setActive(false);
    s.gm->Wavenum += 3;
    s.step();
    z.gameObject().setActive(true);
    // Read after reactivation, so the check covers the three frames in which the bounds grow.
    const float hp = z.HP;
    s.step(3);
    EXPECT_FLOAT_EQ(z.LowerHP, lower + 50);
    EXPECT_FLOAT_EQ(z.UpperHP, 2 * (lower + 50));
    EXPECT_FLOAT_EQ(z.HP, hp);
}

TEST(ZombieDie, AZombieMadeBeforeTheFirstWaveCountsTheChangeToWaveOneAtOnce) {
    ZombieScene s;  // loaded, but the manager has not ticked yet
    ASSERT_EQ(s.gm->Wavenum, 0);
    auto& z = s.zombie(kFar);
    const float lower = z.LowerHP;
    EXPECT_EQ(z.WaveNum, 0);
    // One frame is enough for the manager to start wave one and for the zombie to notice it.
    s.step();
    EXPECT_EQ(z.WaveNum, 1);
    EXPECT_FLOAT_EQ(z.LowerHP, lower + 50);
}

TEST(ZombieDie, WhileThePlayerIsDeadTheZombieSeesDistanceTenAndVariesNothing) {
    ZombieScene s;
    // The player stands at (0.5, 0, 0.5), about 2.5 units away, so a reading of 10 cannot be the
    // real distance.
    auto& z = s.zombie({0, 0, 3});
    auto& anim = on<engine::Animator>(z);
    s.step(2);
    s.dmg->PlayerIsDead = true;
    // A marker value, set after the player's death. If the zombie still chose attack variations,
    // it would not stay 7.
    anim.setInteger("AttackVariation", 7);
    s.step(3);
    EXPECT_FLOAT_EQ(anim.getFloat("DistanceToPlayer"), 10);
    EXPECT_EQ(anim.getInteger("AttackVariation"), 7);
}

TEST(ZombieDie, ZombiesThatTouchStopCollidingWithEachOtherButNotWithThePlayer) {
    ZombieScene s;
    auto& a = s.zombie(kFar);
    auto& b = s.zombie(kFar + Vec3(0.4f, 0, 0));  // their trigger volumes overlap
    s.step(3);
    auto* bodyA = a.gameObject().get<engine::Collider>();
    auto* bodyB = b.gameObject().get<engine::Collider>();
    ASSERT_TRUE(bodyA && bodyB);
    EXPECT_TRUE(engine::Physics::getIgnoreCollision(*bodyA, *bodyB));
    EXPECT_FALSE(engine::Physics::getIgnoreCollision(*bodyA, *s.player->get<engine::Collider>()));
    // Nor do their hands meet the other any more; the player's body they still meet.
    EXPECT_TRUE(engine::Physics::getIgnoreBodyCollision(*a.gameObject().get<engine::Rigidbody>(),
                                                        *b.gameObject().get<engine::Rigidbody>()));
    EXPECT_FALSE(engine::Physics::getIgnoreBodyCollision(*a.gameObject().get<engine::Rigidbody>(),
                                                         *s.player->get<engine::Rigidbody>()));
}

TEST(ZombieDie, AFlameEnteringReadsTheEngineTriggerAndOneStayingReadsTheTouchTrigger) {
    // Each trigger is held only for the frame in which the flame arrives: the
    // contact's first step is its enter, the next ones its stay.
    const struct {
        engine::InputControl trigger;
        bool ignites;
    } cases[] = {{engine::InputControl::axis("RightTrigger"), true},
                 {engine::InputControl::touchAxis("RightTrigger"), false}};
    for (const auto& c : cases) {
        // A fresh scene for each case keeps a zombie ignited by the first from affecting the
        // second.
        ZombieScene s;
        auto& z = s.zombie(kFar);
        s.step(2);
        z.HP = 1e6f;
        engine::Input::script().set(c.trigger, 1);
        s.flame(z.transform().position());
        s.step();
        // Released after the enter step, so the stay steps that follow read 0. The touch trigger
        // is thus held only while the engine's own is being read, and nothing ignites.
        engine::Input::script().set(c.trigger, 0);
        s.step(5);
        EXPECT_EQ(z.activated, c.ignites) << c.trigger.name;
    }
}

}  // namespace
}  // namespace zombie_test
