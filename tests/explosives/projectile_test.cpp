/*
 * Fires rockets, arrows, bullets and bouncing balls at walls, zombies and targets, and sweeps
 * flame and shove volumes over zombies. Most tests build the scene, settle the zombies, launch
 * something along +z and step until it has hit. They then read lost health, body velocity and the
 * number of effects left behind. Projectiles destroy themselves, so their fate is read through an
 * engine::Ref taken at launch.
 */
#include <gtest/gtest.h>

#include "content/debris_templates.h"
#include "content/explosive_templates.h"
#include "engine/animation/legacy_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "explosives/bullet_hit.h"
#include "explosives/detect_hit.h"
#include "explosives/flamethrower_damage.h"
#include "explosives/projectile_script.h"
#include "explosives/ricochet.h"
#include "explosives/target_script.h"
#include "tests/explosives/blast_scene.h"

namespace {

using blast_test::BlastScene;
using blast_test::kToughHP;
using engine::Vec3;

// A box 6 m wide, 4 m high and 0.5 m thick, centred on `at`: with y = 2 it stands on the floor,
// and with z = 6 its near face is at z = 5.75. The tag tells a projectile which surface effect to
// leave.
engine::GameObject& wall(BlastScene& s, const char* tag, Vec3 at) {
    auto& o = s.eng().world().create("Wall");
    o.tag = tag;
    o.transform().setPosition(at);
    o.add<engine::BoxCollider>().size = {6, 4, 0.5f};
    return o;
}

/// A template fired along +z from `at`.
engine::GameObject& fire(BlastScene& s, const char* name, Vec3 at) { return s.clone(name, at); }

TEST(Rocket, FliesNoseFirstIntoConcreteLeavesItsEffectAndHurtsZombiesInsideItsRadiusOnly) {
    BlastScene s;
    wall(s, "Concrete (Static)", {0, 2, 6});
    // The rocket strikes near (0, 1.5, 5.75). Measured along the floor, this zombie is about 6.9 m
    // from that point and the next about 8.9 m, so the edge of the radius falls between them.
    auto& inside = s.zombie({5, 0, 1});
    auto& outside = s.zombie({7.5f, 0, 1});
    s.settle();
    auto& rocket = fire(s, content::kRocketTemplate, {0, 1.5f, 0});
    engine::Ref<engine::GameObject> ref(rocket);
    auto* p = rocket.get<ProjectileScript>();
    // Three frames are enough to pick up speed and turn while the rocket is still short of the
    // wall.
    s.step(3);
    ASSERT_TRUE(ref);
    const Vec3 v = rocket.get<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.z, 5);
    EXPECT_GT(engine::dot(rocket.transform().forward(), v.normalized()), 0.99f) << "nose first";

    s.runFor(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.count(content::kConcreteExplosionTemplate), 1);
    // 50 for each of the zombie's colliders in range, its body and its hands,
    // and each adds a metal effect at the point of impact.
    EXPECT_EQ(kToughHP - inside.HP, 2 * 50);
    EXPECT_EQ(outside.HP, kToughHP);
    EXPECT_EQ(s.count(content::kMetalExplosionTemplate), 2);
    (void)p;
}

// The push a victim in range takes beside the blast's own is straight out
// from the point of impact, with nothing lifting it: a rocket with no power
// of its own pushes a zombie below its impact down and away, never up.
TEST(Rocket, TheVictimsOwnPushIsStraightFromTheImpact) {
    BlastScene s;
    wall(s, "Concrete (Static)", {0, 2, 6});
    auto& z = s.zombie({2, 0, 4});
    s.settle();
    z.gameObject().get<engine::Rigidbody>()->setKinematic(false);  // as while it walks
    auto& rocket = fire(s, content::kRocketTemplate, {0, 1.5f, 0});
    // Zero power removes the blast's own push, so any sideways speed left comes from the victim's
    // separate push.
    rocket.get<ProjectileScript>()->power = 0;
    engine::Ref<engine::GameObject> ref(rocket);
    // Stops in the frame in which the rocket is destroyed, so the velocity is read soon after the
    // hit. The limit of 100 frames keeps a rocket that never hits from hanging the test.
    for (int f = 0; f < 100 && ref; ++f) s.step();
    ASSERT_FALSE(ref);
    s.step(2);
    const Vec3 v = z.gameObject().get<engine::Rigidbody>()->velocity();
    EXPECT_GT(v.x, 0) << "away from the impact";
    EXPECT_LT(v.y, 0) << "down from the impact above its feet, not lifted";
}

TEST(Arrow, SticksKinematicWhereItHitsUntilItsTimeIsUp) {
    BlastScene s;
    wall(s, "Wood (Static)", {0, 2, 4});
    auto& arrow = fire(s, content::kArrowTemplate, {0, 1.5f, 0});
    engine::Ref<engine::GameObject> ref(arrow);
    s.runFor(1);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(arrow.get<engine::Rigidbody>()->isKinematic());
    EXPECT_EQ(s.count(content::kWoodExplosionTemplate), 1);
    const Vec3 stuck = arrow.transform().position();
    // One second has already passed, so this ends 0.2 s before despawnTime, and the 0.4 s below
    // ends 0.2 s after it.
    s.runFor(ProjectileScript().despawnTime - 1.2f);
    ASSERT_TRUE(ref);
    // An exact comparison works because a kinematic body is moved by neither gravity nor contacts.
    EXPECT_EQ(arrow.transform().position(), stuck);
    s.runFor(0.4f);
    EXPECT_FALSE(ref);
}

TEST(ShootingTarget, FallsOnceAndARocketAtADownedTargetLeavesOnlyItsBlast) {
    BlastScene s;
    auto& target = s.prop<explosives::TargetScript>(content::kShootingTargetTemplate, {0, 0, 4});
    fire(s, content::kRocketTemplate, {0, 0.6f, 0});
    s.runFor(0.4f);
    EXPECT_TRUE(target.isHit);
    EXPECT_TRUE(target.gameObject().get<engine::LegacyAnimation>()->isPlaying(explosives::TargetScript::kDownClip));
    EXPECT_EQ(s.count(content::kMetalExplosionTemplate), 1);

    // The target is already down, so this rocket must not raise the number of metal effects above
    // 1.
    fire(s, content::kRocketTemplate, {0, 0.6f, 0});
    s.runFor(1);
    EXPECT_EQ(s.count(content::kMetalExplosionTemplate), 1);
}

TEST(Flame, AZombieEnteringLosesHalfAPointOnceAndSpraysBlood) {
    BlastScene s;
    auto& z = s.zombie({0, 0, 0});
    s.settle();
    auto& flame = s.flame({0, 0, 3});
    // Kinematic, so the flame stays where the test puts it instead of falling.
    flame.gameObject().add<engine::Rigidbody>().setKinematic(true);
    auto& damage = flame.gameObject().add<FlamethrowerDamage>();
    damage.zombieBlood = content::kZombieBloodSprayTemplate;
    // One step with the flame 3 m away, so that moving it over the zombie counts as entering.
    s.step();
    flame.transform().setPosition({0, 1, 0});  // swept over the zombie
    s.step(20);
    // The flame stays over the zombie for 20 frames, yet the loss is a single 0.5: damage comes
    // with the entry, not with each frame of contact.
    EXPECT_FLOAT_EQ(kToughHP - z.HP, 0.5f);
    EXPECT_EQ(s.count(content::kZombieBloodSprayTemplate), 1);
}

TEST(Ricochet, RingsOffWallsAndVanishesInAZombie) {
    BlastScene s;
    wall(s, "Concrete (Static)", {0, 2, 3});
    s.zombie({6, 0, 3});
    s.settle();
    auto makeBall = [&](Vec3 at, Vec3 velocity) -> Ricochet& {
        auto& o = s.eng().world().create("Ball");
        o.transform().setPosition(at);
        o.add<engine::SphereCollider>().radius = 0.1f;
        auto& rb = o.add<engine::Rigidbody>();
        // Without gravity the balls fly level and meet the wall and the zombie at the height they
        // started from.
        rb.setUseGravity(false);
        rb.setVelocity(velocity);
        auto& r = o.add<Ricochet>();
        r.bounce = &o.add<engine::AudioSource>();
        r.bounce->clip = engine::AudioClip::create("ricochet", 0.4f);
        return r;
    };
    auto& off = makeBall({0, 1.5f, 0}, {0, 0, 10});
    auto& in = makeBall({6, 1, 0}, {0, 0, 10});
    // Taken before the flight, because the ball that meets the zombie is destroyed during the
    // loop.
    engine::Ref<engine::GameObject> offRef(off.gameObject()), inRef(in.gameObject());
    bool rang = false;
    for (int i = 0; i < 30; ++i) {
        s.step();
        // offRef is tested first, so a destroyed ball is never read. The result is kept across
        // frames because the clip lasts 0.4 s and may have ended before the loop does.
        rang |= offRef && off.bounce->isPlaying();
    }
    EXPECT_TRUE(rang);
    EXPECT_TRUE(offRef);
    EXPECT_FALSE(inRef);
}

TEST(DetectHit, ShovesAnEnteringZombieAlongTheWorldsNegativeZWhateverItsTurn) {
    BlastScene s;
    auto& z = s.zombie({0, 0, 0});
    s.settle();
    auto& volume = s.flame({0, 0, 3});
    // The flame helper is used here for its trigger volume; with its tag replaced, the volume no
    // longer passes for a flame.
    volume.gameObject().tag = "Untagged";
    // After a quarter turn the volume's own z axis lies along the world's x, so a shove in local
    // space would show up in v.x, which must stay near 0.
    volume.transform().setEulerAngles({0, 90, 0});  // turned: the shove stays along -z
    volume.gameObject().add<DetectHit>();
    auto& rb = volume.gameObject().add<engine::Rigidbody>();
    rb.setKinematic(true);
    auto* body = z.gameObject().get<engine::Rigidbody>();
    // A kinematic body ignores forces, so the shove could not be seen in its velocity.
    body->setKinematic(false);
    s.step();
    volume.transform().setPosition({0, 1, 0});
    s.step(2);
    const Vec3 v = body->velocity();
    EXPECT_LT(v.z, -0.5f);
    EXPECT_NEAR(v.x, 0, 0.2f);
}

TEST(Bullet, HurtsTheZombieItHitsByItsForceAndLeavesTheSurfacesImpact) {
    BlastScene s;
    auto& z = s.zombie({0, 0, 6});
    wall(s, "Concrete (Static)", {4, 2, 6});
    s.settle();
    auto shoot = [&](Vec3 from) {
        auto& b = s.clone(content::kBulletTemplate, from);
        b.get<engine::Rigidbody>()->setVelocity({0, 0, 150});  // 3 m per step: the zombie is thinner
        // Returns a Ref and not a reference, because the bullet is gone once it has hit.
        return engine::Ref<engine::GameObject>(b);
    };
    auto atZombie = shoot({0, 1.2f, 0});
    auto atWall = shoot({4, 1.2f, 0});
    // Five steps cover up to 15 m, well past both targets at 6 m.
    s.step(5);
    EXPECT_FALSE(atZombie);
    EXPECT_FALSE(atWall);
    EXPECT_FLOAT_EQ(kToughHP - z.HP, explosives::BulletHit().bulletForce);
    EXPECT_EQ(s.count(content::kBloodImpactTemplate), 1);
    // The wall's tag, Concrete (Static), selects the static concrete effect, while the zombie gets
    // the blood one.
    EXPECT_EQ(s.count(content::kConcreteStaticImpactTemplate), 1);
}

}  // namespace
