// Pursuit: the zombie moves only in a running animation, follows a moving
// player, and roams once the player is dead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/support/zombie_scene.h"
#include "zombies/zombie_kind.h"

namespace zombie_test {
namespace {

using engine::Vec3;

// References to the parts of one zombie. They are still used after it has gone back to the pool,
// which only deactivates the object.
struct Chaser {
    Arcade::ZombieDie& z;
    Arcade::Navigation& nav;
    engine::NavMeshAgent& agent;
    engine::Rigidbody& body;
    engine::Animator& anim;
};

Chaser chaser(ZombieScene& s, Vec3 at) {
    auto& z = s.zombie(at);
    return {z, on<Arcade::Navigation>(z), on<engine::NavMeshAgent>(z), on<engine::Rigidbody>(z),
            on<engine::Animator>(z)};
}

TEST(Navigation, AZombieOutOfItsRunningAnimationStandsStillWithAKinematicBody) {
    ZombieScene s;
    Chaser c = chaser(s, {0, 0, 30});
    s.runFor(1);  // past the flinch of the fresh health
    ASSERT_TRUE(c.anim.currentState().isTag("Run"));
    EXPECT_EQ(c.agent.destination(), s.player->transform().position());
    EXPECT_EQ(c.nav.Position, s.player->transform().position());
    EXPECT_TRUE(c.agent.hasPath());
    EXPECT_FALSE(c.body.isKinematic());

    // An attack far from the player: it stands, and keeps asking while the player moves.
    c.anim.play("zombie_attack_bite");
    s.step();
    s.player->transform().setPosition({3, 0, 0});
    s.step();
    // Taken two frames into the attack, so the check below measures drift over the next ten frames
    // and not the stopping itself.
    const Vec3 at = c.z.transform().position();
    s.step(10);
    EXPECT_TRUE(c.body.isKinematic());
    EXPECT_TRUE(c.agent.isStopped);
    // The player already stands at (3, 0, 0), but the remembered position is still the old one: it
    // is not updated until the zombie is back in a running animation.
    EXPECT_EQ(c.nav.Position, Vec3(0.5f, 0, 0.5f));
    EXPECT_LT(engine::distance(c.z.transform().position(), at), 0.01f);

    s.runFor(2);  // the attack ends in a walk
    ASSERT_TRUE(c.anim.currentState().isTag("Run"));
    EXPECT_FALSE(c.body.isKinematic());
    EXPECT_FALSE(c.agent.isStopped);
    EXPECT_EQ(c.nav.Position, Vec3(3, 0, 0));
    EXPECT_EQ(c.agent.destination(), Vec3(3, 0, 0));
}

// A new destination is sent when the player's position changes, not every frame. A destination set
// from outside therefore survives five frames with the player at rest, and the player's next move
// overwrites it.
TEST(Navigation, APlayerStandingStillIsNotRetargeted) {
    ZombieScene s;
    Chaser c = chaser(s, {0, 0, 30});
    s.runFor(1);
    c.agent.setDestination({10, 0, 10});  // someone else's doing
    s.step(5);
    EXPECT_EQ(c.agent.destination(), Vec3(10, 0, 10));
    s.player->transform().setPosition({-2, 0, 1});
    s.step(2);
    EXPECT_EQ(c.agent.destination(), Vec3(-2, 0, 1));
}

TEST(Navigation, AfterThePlayerDiesEveryLivingZombieRoamsOnceEveryTwentySeconds) {
    ZombieScene s;
    // One zombie is within reach of the player and one far off, so roaming is shown not to depend
    // on the distance.
    Chaser near = chaser(s, {0, 0, 3}), far = chaser(s, {20, 0, 20});
    s.runFor(1);
    s.dmg->PlayerIsDead = true;
    s.step();
    for (Chaser* c : {&near, &far}) {
        EXPECT_TRUE(c->nav.Called);
        EXPECT_EQ(c->nav.isRunning("RandomPosition"), true);
        const Vec3 p = c->agent.destination();
        EXPECT_EQ(p, c->nav.Position);
        EXPECT_TRUE(p.x >= -200 && p.x <= 199 && p.z >= -200 && p.z <= 199 && p.y == 0) << p.str();
    }
    const Vec3 first = far.nav.Position;
    // The first draw came with the step after the death. 19.5 s stays just inside the
    // twenty-second period and the extra second below crosses it, so the second draw must fall
    // between the two checks.
    s.runFor(19.5f);
    EXPECT_EQ(far.nav.Position, first);
    s.runFor(1);
    EXPECT_NE(far.nav.Position, first);

    // A roaming zombie that dies stops roaming.
    far.z.HP = -1;
    // Longer than a whole period, so a roam that had survived the death would have come round to
    // another draw.
    s.runFor(21);
    EXPECT_FALSE(far.nav.isRunning("RandomPosition"));
}

// Roaming points cover the whole square from -200 to 199, in whole metres,
// at height 0, whatever the level's size.
TEST(Navigation, RoamingPointsFillTheSquareFromMinusTwoHundredTo199) {
    ZombieScene s;
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 8000; ++i) {
        const Vec3 p = zombies::randomRoamPoint();
        ASSERT_EQ(p.y, 0);
        ASSERT_EQ(p.x, std::floor(p.x));
        for (float v : {p.x, p.z}) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_EQ(lo, -200);
    EXPECT_EQ(hi, 199);
}

// Called is set when a zombie starts to roam and stays set through the pool. A zombie that comes
// out with it already set does not start the coroutine again, while a fresh one starts within a
// frame.
TEST(Navigation, AZombieOutAfterThePlayersDeathRoamsAtOnceUnlessItRoamedInAnEarlierLife) {
    ZombieScene s;
    Chaser early = chaser(s, {20, 0, 20});
    s.runFor(1);
    s.dmg->PlayerIsDead = true;
    s.step();
    ASSERT_TRUE(early.nav.Called);

    Chaser late = chaser(s, {-20, 0, 20});
    s.step();
    EXPECT_TRUE(late.nav.Called);
    EXPECT_TRUE(late.nav.isRunning("RandomPosition"));
    EXPECT_EQ(late.agent.destination(), late.nav.Position);

    // Back from the pool, the zombie that roamed before stands where it comes out.
    early.z.HP = -1;
    // Time for the death to run its course and the body to go home; the assertion confirms it
    // before the zombie is brought out again.
    s.runFor(5.5f);
    ASSERT_FALSE(early.z.gameObject().activeSelf());
    early.z.gameObject().setActive(true);
    const Vec3 last = early.nav.Position;
    s.runFor(1);
    EXPECT_TRUE(early.nav.Called);
    EXPECT_FALSE(early.nav.isRunning("RandomPosition"));
    EXPECT_EQ(early.nav.Position, last);
}

TEST(Navigation, OnTheTitleScreenTheAgentIsSwitchedOnButNeverSent) {
    ZombieScene s({.sceneName = "StartScreen"});
    Chaser c = chaser(s, {0, 0, 10});
    s.runFor(1);
    EXPECT_TRUE(c.agent.enabled());
    // The destination reads as the origin even when none was given, so the missing path is what
    // tells "never sent" from "sent to the origin".
    EXPECT_FALSE(c.agent.hasPath());
    EXPECT_EQ(c.agent.destination(), Vec3(0, 0, 0));
    EXPECT_EQ(c.nav.Position, Vec3(0, 0, 0));
    EXPECT_EQ(c.nav.target, nullptr);
}

}  // namespace
}  // namespace zombie_test
