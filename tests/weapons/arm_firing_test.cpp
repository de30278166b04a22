// What a shot does: the rays, what they hit and the effects left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/physics/physics_queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "content/explosive_templates.h"
#include "explosives/explosive_barrel_script.h"
#include "explosives/gas_tank_script.h"
#include "modes/damage.h"
#include "tests/weapons/arm_range.h"
#include "content/zombie_templates.h"
#include "zombies/zombie_boss_die.h"

namespace arm_test {
namespace {

// Shoot is called directly, so no fire button is involved. Distance gets half a unit of slack
// because 6 is where the zombie's origin is put, not where the ray meets its body.
TEST(ArmFiring, EachHitTakesExactlyTheBulletForceFromTheZombie) {
    Range r({.weapon = content::kPistolTemplate});
    auto& arms = r.arms();
    auto& z = r.zombie(6);
    r.step();
    z.HP = 1000;
    arms.Shoot();
    EXPECT_FLOAT_EQ(z.HP, 1000 - arms.ShootSettings.bulletForce);
    EXPECT_NEAR(arms.Distance, 6, 0.5f);
    arms.Shoot();
    EXPECT_FLOAT_EQ(z.HP, 1000 - 2 * arms.ShootSettings.bulletForce);
}

// A boss takes a shot as a zombie does: the weapon's bullet force per hit,
// 12 for the pistol and 10 for the rifle.
TEST(ArmFiring, AShotAtABossTakesTheBulletForceFromIt) {
    struct Case {
        const char* weapon;
        float perShot;
    };
    // Two hits should leave the boss 1000 - 24 = 976 with the pistol and 1000 - 20 = 980 with the
    // rifle. A fresh range per weapon keeps the cases apart.
    for (Case c : {Case{content::kPistolTemplate, 12}, Case{content::kAssaultRifleTemplate, 10}}) {
        Range r({.weapon = c.weapon});
        // Range has a helper for ordinary zombies only, so the boss is cloned by hand, turned half
        // round to face the player at the origin.
        engine::GameObject* boss = r.eng().world().clone(content::kZombieBossTemplate, {0, 0, 6},
                                                          engine::Quat::euler(0, 180, 0));
        ASSERT_NE(boss, nullptr);
        auto& health = *boss->get<Arcade::ZombieBossDie>();
        r.step();
        health.HP = 1000;
        r.arms().Shoot();
        r.arms().Shoot();
        EXPECT_FLOAT_EQ(health.HP, 1000 - 2 * c.perShot) << c.weapon;
    }
}

// The count going to 7 and then to 6 shows that a call costs one unit, whether eight pellets leave
// the gun or none.
TEST(ArmFiring, EveryPelletThatHitsCountsAndNoPelletsSpendAUnitWithoutARay) {
    Range r({.weapon = content::kShotgunTemplate});
    auto& arms = r.arms();
    auto& z = r.zombie(1.5f);
    r.step();
    z.HP = 1000;
    arms.ShotgunShoot();
    EXPECT_FLOAT_EQ(z.HP, 1000 - 8 * arms.ShootSettings.bulletForce);  // point blank: all eight
    EXPECT_EQ(arms.currentAmmo, 7);

    // With no pellets there is no ray, so the zombie keeps its full 1000 although it still stands
    // at point blank.
    arms.ShootSettings.pellets = 0;
    z.HP = 1000;
    arms.ShotgunShoot();
    EXPECT_FLOAT_EQ(z.HP, 1000);
    EXPECT_EQ(arms.currentAmmo, 6);
    EXPECT_TRUE(arms.Components.frontMuzzle->get<engine::SpriteRenderer>()->enabled());  // the flash still shows
    // Three frames are 0.06 s, by which time the flash must have been switched off again.
    r.step(3);
    EXPECT_FALSE(arms.Components.frontMuzzle->get<engine::SpriteRenderer>()->enabled());
}

TEST(ArmFiring, AShotNeverHitsTheShooterAndStillHitsAZombieAgainstTheMuzzle) {
    Range r;
    auto& arms = r.arms();
    // A weapon model with a solid metal collider of its own, ahead of the muzzle.
    auto& own = r.weapon->add<engine::BoxCollider>();
    // Along the weapon's own z the box runs from 0.6 to 1.2, the centre 0.9 give or take half of
    // 0.6.
    own.center = {0, 0, 0.9f};
    own.size = {0.3f, 0.3f, 0.6f};
    // The tag makes a hit on the shooter's own weapon visible: it would leave the metal impact
    // counted at the end of this test.
    r.weapon->tag = "Metal";
    auto& z = r.zombie(1.0f);  // its body reaches round the muzzle
    r.step();
    const engine::Vec3 muzzle = arms.Spawnpoints.bulletSpawnPoint->position();
    // Guards the setup: something solid must already overlap the muzzle, or the shot below would
    // not begin inside a collider and would prove nothing about that case.
    ASSERT_TRUE(engine::Physics::checkSphere(muzzle, 0.01f, engine::Physics::kAllLayers, false));
    z.HP = 1000;
    arms.Shoot();
    EXPECT_FLOAT_EQ(z.HP, 1000 - arms.ShootSettings.bulletForce);

    // Turned round with nothing ahead, the shot goes out through the player's own body.
    z.gameObject().setActive(false);
    // Turning the root turns the eye, hands and weapon with it, as they all hang below the player.
    r.player->transform().setEulerAngles({0, 180, 0});
    r.step();
    arms.Shoot();
    // A push on a body shows in its velocity only after physics has run, so a frame must pass
    // before the check on v.
    r.step();
    // No step separates the zombie's hit from a lasting count, so this covers the first shot as
    // well as the second.
    EXPECT_EQ(r.count("Impact (Metal)") + r.count("Impact (Blood)"), 0);
    const engine::Vec3 v = r.player->get<engine::Rigidbody>()->velocity();
    EXPECT_LT(std::abs(v.x) + std::abs(v.z), 1e-3f);  // nor is the shooter pushed by their own shot
}

// One impact of the kind the surface's tag picks, at the hit, facing out of it.
TEST(ArmFiring, TheSurfaceTagPicksExactlyOneImpact) {
    // A null impact means that the tag must leave none of the listed impacts.
    struct Case {
        const char* tag;
        const char* impact;
    };
    const Case cases[] = {
        {"Metal", "Impact (Metal)"},           {"Metal (Static)", "Impact (Metal Static)"},
        {"Wood", "Impact (Wood)"},             {"Wood (Static)", "Impact (Wood Static)"},
        {"Concrete", "Impact (Concrete)"},     {"Concrete (Static)", "Impact (Concrete Static)"},
        {"Dirt", "Impact (Dirt)"},             {"Dirt (Static)", "Impact (Dirt Static)"},
        {"Target", "Impact (Blood)"},          {"Untagged", nullptr},
    };
    // Water is listed although no case expects it, so a wrong splash is caught too.
    const char* impacts[] = {"Impact (Metal)", "Impact (Metal Static)", "Impact (Wood)", "Impact (Wood Static)",
                             "Impact (Concrete)", "Impact (Concrete Static)", "Impact (Dirt)",
                             "Impact (Dirt Static)", "Impact (Blood)", "Impact (Water)"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new range for each tag starts the counts from zero.
        Range r({.weapon = content::kPistolTemplate});
        r.wall(c.tag, 5);
        r.step();
        r.arms().Shoot();
        // For the tag "Wood", only "Impact (Wood)" must count 1 and the other nine 0; whole names
        // are compared, so the static variant does not match. The null test has to come first, as
        // comparing a string with a null pointer is undefined.
        for (const char* i : impacts) EXPECT_EQ(r.count(i), c.impact && std::string(i) == c.impact ? 1 : 0) << i;
    }
}

// Unlike the tests that call Shoot, this one goes through the fire control, so it also covers the
// check that ignores a press during a swing.
TEST(ArmFiring, TheKnifeSwingsOnAPressAndCutsOnlyWithinReach) {
    Range r({.weapon = content::kKnifeTemplate});
    auto& arms = r.arms();
    auto& z = r.zombie(1.2f);
    r.step();
    z.HP = 1000;
    tapFire();
    // A tap shows from the next frame, so the weapon needs a second frame to be sure of acting on
    // it.
    r.step(2);
    EXPECT_FLOAT_EQ(z.HP, 1000 - arms.ShootSettings.bulletForce);
    EXPECT_TRUE(arms.isMeleeAttacking);
    tapFire();  // mid-swing: nothing more
    r.step(2);
    EXPECT_FLOAT_EQ(z.HP, 1000 - arms.ShootSettings.bulletForce);
    // The swing has to be over before the second half, or the next tap would be ignored for that
    // reason and not for the distance.
    r.runFor(1.0f);
    EXPECT_FALSE(arms.isMeleeAttacking);

    z.transform().setPosition({0, 0, 6});  // out of reach
    r.step();
    z.HP = 1000;
    tapFire();
    r.step(2);
    EXPECT_FLOAT_EQ(z.HP, 1000);
    // The knife's count is 0 and must stay there: a swing neither needs ammo nor takes the count
    // below zero.
    EXPECT_EQ(arms.currentAmmo, 0);
}

TEST(ArmFiring, ABarrelHitGoesOffTheNextFrameAndATankHitVents) {
    Range r({.weapon = content::kPistolTemplate});
    auto& barrel = r.prop(content::kExplosiveBarrelTemplate, 6);
    // The hands are a child of the eye, so turning the eye aims the weapon as well.
    r.eye->transform().lookAt(barrel.transform().position() + engine::Vec3(0, 0.6f, 0));  // aim down at it
    r.step();
    r.arms().Shoot();
    // The hit only raises the flag within the call. The barrel is still active straight after the
    // shot and goes once frames have run, so the checks before and after the step must keep this
    // order.
    EXPECT_TRUE(barrel.get<ExplosiveBarrelScript>()->explode);
    EXPECT_EQ(r.count("Impact (Metal)"), 1);
    EXPECT_TRUE(barrel.activeSelf());
    r.step(2);
    EXPECT_FALSE(barrel.activeSelf());  // blown up: only its wreck stands

    Range t({.weapon = content::kPistolTemplate});
    auto& tank = t.prop(content::kGasTankTemplate, 6);
    // prop puts the tank at y 0, so it is raised to its standing height first; the aim below reads
    // the new position and must come after.
    tank.transform().setPosition(tank.transform().position() + engine::Vec3(0, content::kGasTankStandHeight, 0));
    t.weapon->transform().lookAt(tank.transform().position());
    t.step();
    t.arms().Shoot();
    EXPECT_TRUE(tank.get<GasTankScript>()->isHit);
    EXPECT_EQ(t.count("Impact (Metal)"), 1);
}

// Water is a trigger volume in the yard, as for the bodies that fall in; a
// shot strikes its surface, while other trigger volumes let it through.
TEST(ArmFiring, OnlyTheFirstWaterHitSplashes) {
    Range r({.weapon = content::kPistolTemplate});
    // Three boxes stand in line: a plain trigger at 3 that must let the shot by, the water at 5
    // that must stop it, and solid dirt at 7 that would show a shot passing through.
    r.wall("Untagged", 3).isTrigger = true;
    r.wall("Water", 5).isTrigger = true;
    r.wall("Dirt (Static)", 7);
    r.step();
    auto& arms = r.arms();
    arms.Shoot();
    EXPECT_EQ(r.count("Impact (Water)"), 1);
    // The first water hit leaves a metal impact beside the splash and sets started. After the
    // second shot both counts are still 1, so that hit added neither.
    EXPECT_EQ(r.count("Impact (Metal)"), 1);
    EXPECT_TRUE(arms.started);
    arms.Shoot();
    EXPECT_EQ(r.count("Impact (Water)"), 1);
    EXPECT_EQ(r.count("Impact (Metal)"), 1);
    EXPECT_EQ(r.count("Impact (Dirt Static)"), 0) << "the water stops the shot";
}

TEST(ArmFiring, ABodyIsPushedAlongTheArmsOrAlongItsPellet) {
    for (const char* weapon : {content::kPistolTemplate, content::kShotgunTemplate}) {
        SCOPED_TRACE(weapon);
        Range r({.weapon = weapon});
        auto& box = r.wall("Untagged", 4);
        box.size = {3, 3, 0.5f};
        auto& body = box.gameObject().add<engine::Rigidbody>();
        // Without gravity, any speed along y can only come from the shot.
        body.setUseGravity(false);
        r.step();
        auto& arms = r.arms();
        // The weapon's own setting picks the call, and the same setting picks the expected
        // direction further down.
        if (arms.ShootSettings.useShotgunSpread) arms.ShotgunShoot();
        else arms.Shoot();
        // The push becomes velocity in the physics of this frame.
        r.step();
        const engine::Vec3 v = body.velocity();
        EXPECT_GT(v.z, 0);
        if (!arms.ShootSettings.useShotgunSpread) {
            EXPECT_NEAR(v.x, 0, 1e-4f);
            EXPECT_NEAR(v.y, 0, 1e-4f);
        } else {
            EXPECT_GT(std::abs(v.x) + std::abs(v.y), 1e-4f);  // each pellet pushes along its own line
        }
    }
}

TEST(ArmFiring, AZombieHitLeavesADecalOnTheGroundAndASprayThatBothGo) {
    Range r({.weapon = content::kPistolTemplate});
    auto& z = r.zombie(5);
    r.step();
    r.arms().Shoot();
    ASSERT_EQ(r.count("ZombieBloodPool1"), 1);
    ASSERT_EQ(r.count("ZombieBloodSplatter"), 1);
    // The pool must lie on the ground at y 0 under the zombie, not at the height where the bullet
    // struck.
    for (engine::GameObject* o : r.eng().world().allObjects())
        if (o->name == "ZombieBloodPool1") {
            EXPECT_FLOAT_EQ(o->transform().position().y, 0);
            EXPECT_NEAR(o->transform().position().z, z.transform().position().z, 1e-4f);
        }
    // The two lifetimes differ: after 2.1 s the spray is gone and the pool remains, and after 10.1
    // s in all the pool has gone too.
    r.runFor(2.1f);
    EXPECT_EQ(r.count("ZombieBloodSplatter"), 0);
    EXPECT_EQ(r.count("ZombieBloodPool1"), 1);
    r.runFor(8.0f);
    EXPECT_EQ(r.count("ZombieBloodPool1"), 0);
}

TEST(ArmFiring, MissingBloodOrHealthIsReportedOnceAndTheShotGoesOn) {
    Range r({.weapon = content::kPistolTemplate, .hasTemplates = false});
    auto& arms = r.arms();
    auto& z = r.zombie(5);
    // Standing behind the zombie, this wall is reached only once the zombie is switched off, so
    // the first two shots test the missing blood and the last two the missing health.
    r.wall("Zombie", 12);  // tagged, but with no health
    r.step();
    z.HP = 1000;
    arms.Shoot();
    arms.Shoot();
    EXPECT_FLOAT_EQ(z.HP, 1000 - 2 * arms.ShootSettings.bulletForce);
    z.gameObject().setActive(false);
    r.step();
    arms.Shoot();
    arms.Shoot();
    int blood = 0, health = 0;
    for (const auto& l : r.logs.lines()) {
        // Each comparison adds 1 for a matching line and 0 otherwise. Two shots of each kind must
        // yield one line of each kind.
        blood += l.find("no blood decals") != std::string::npos;
        health += l.find("has no health") != std::string::npos;
    }
    EXPECT_EQ(blood, 1);
    EXPECT_EQ(health, 1);
}

TEST(ArmFiring, CasingsComeOutOfThePortAfterTheirDelay) {
    Range r({.weapon = content::kShotgunTemplate});
    auto& arms = r.arms();
    tapFire();
    r.step(2);
    // The shot must already have been fired here, otherwise the missing shell below would say
    // nothing about the delay.
    ASSERT_EQ(arms.currentAmmo, 7);
    EXPECT_EQ(r.count("ShotgunShell"), 0);  // the pump comes first
    r.runFor(0.5f);
    EXPECT_EQ(r.count("ShotgunShell"), 1);
}

/// Counts the zombies whose touch reaches the player's own components.
struct TouchProbe : engine::Behaviour {
    int zombieTouches = 0;
    // compareTag gives a bool, so a zombie adds 1 and anything else 0.
    void onTriggerEnter(engine::Collider& other) override { zombieTouches += other.gameObject().compareTag("Zombie"); }
};

TEST(ArmFiring, TheFlameSetsZombiesAlightWithoutTheirTouchReachingThePlayer) {
    Range r({.weapon = content::kFlamethrowerTemplate});
    auto& probe = r.player->add<TouchProbe>();
    auto& z = r.zombie(8);  // walks into the flame on its way to the player
    r.step();
    // Two input layers are pressed: this one for the zombies and the touch layer, through
    // holdFire, for the weapon. Range's destructor releases this press.
    engine::Input::script().press(engine::InputControl::mouse(0));  // the zombies feel the engine's button
    holdFire(true);
    // Waits at most 400 frames of 0.02 s, which is 8 s, and stops as soon as the zombie is alight.
    for (int f = 0; f < 400 && !z.activated; ++f) r.step();
    ASSERT_TRUE(z.activated);
    // More than 3 units still separate the two, so it was the flame and not contact with the
    // player that set it alight.
    EXPECT_GT((z.transform().position() - r.player->transform().position()).length(), 3);
    EXPECT_LT(r.arms().currentAmmo, 300);
    EXPECT_EQ(probe.zombieTouches, 0);
}

}  // namespace
}  // namespace arm_test
