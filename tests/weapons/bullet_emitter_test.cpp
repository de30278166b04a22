/*
 * Drives a BulletEmitter through simulated frames and checks its magazine arithmetic, reloads,
 * rate of fire, pellet spread, force upgrade and damage. EmitterRange builds a new rig for each
 * test, or for each table row, so counters start from the same state. A test sets the emitter's
 * public fields, holds controls through TouchInput, then steps the scene, because the emitter
 * reacts only as frames pass. Results are read back from its counters, the two Text labels and the
 * bullets alive in the world.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "tests/zombies/zombie_scene.h"
#include "weapons/bullet_emitter.h"

namespace {

using engine::Vec3;

// The zombie tests' Arcade scene with the game's debris templates, a main
// camera at eye height looking along +z and an emitter in front of it.
struct EmitterRange : zombie_test::ZombieScene {
    BulletEmitter* emitter = nullptr;
    engine::Text *ammo = nullptr, *reserve = nullptr;

    explicit EmitterRange(int32_t clip = 30) : ZombieScene(at({0, 0, -2})) {
        content::registerDebrisTemplates(eng());
        auto& w = eng().world();
        auto& cam = w.create("MainCamera");
        cam.tag = "MainCamera";
        cam.transform().setPosition({0, 1.5f, -1});
        cam.add<engine::Camera>();
        // Parented to the camera, so the local offset puts the emitter at about (0.2, 1.3, -0.5)
        // in the world: (0, 1.5, -1) plus (0.2, -0.2, 0.5).
        auto& gun = w.create("Emitter", &cam.transform());
        gun.transform().localPosition = {0.2f, -0.2f, 0.5f};
        emitter = &gun.add<BulletEmitter>();
        emitter->BulletPrefab = content::kBulletTemplate;
        emitter->MuzzleFlash = content::kMuzzleFlashTemplate;
        emitter->ShootForce = 100;
        emitter->ClipSize = clip;
        emitter->GunShot = &gun.add<engine::AudioSource>();
        emitter->GunShot->clip = engine::AudioClip::create("gunshot", 0.3f);
        auto& reload = w.create("ReloadSound", &gun.transform()).add<engine::AudioSource>();
        reload.clip = engine::AudioClip::create("reload", 1.2f);
        emitter->ReloadSound = &reload;
        ammo = &w.create("AmmoCount").add<engine::Text>();
        reserve = &w.create("MagSize").add<engine::Text>();
        emitter->AmmoCount = ammo;
        emitter->MagSize = reserve;
        runFor(0.2f);  // past the rate limit of a first shot
    }
    static zombie_test::SceneOptions at(Vec3 player) {
        zombie_test::SceneOptions o;
        o.playerAt = player;
        return o;
    }
    int bullets() {
        int n = 0;
        // The condition adds 0 or 1 per object. Objects waiting for destruction are still in the
        // list, so they are left out by hand.
        for (auto* o : eng().world().allObjects()) n += o->name == content::kBulletTemplate && !o->destroyPending();
        return n;
    }
};

TEST(BulletEmitter, AReloadMovesOnlyWhatTheReserveHolds) {
    struct Case {
        int32_t clip, reserve, clipAfter, reserveAfter;
    };
    // A reload moves the smaller of the clip's free space and the reserve. 12 of 30 leaves room
    // for 18, so 100 becomes 82; with only 5 in reserve the clip stops at 17.
    const Case cases[] = {{12, 100, 30, 82}, {0, 100, 30, 70}, {0, 20, 20, 0}, {12, 5, 17, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        EmitterRange r;
        BulletEmitter& e = *r.emitter;
        e.CurrentClip = c.clip;
        e.MaxAmmo = c.reserve;
        // Starts the reload routine directly, without a key press; 0.6 s has to cover its whole
        // wait before the counts are read.
        e.start("Reload", e.Reload());
        r.runFor(0.6f);
        EXPECT_EQ(e.CurrentClip, c.clipAfter) << c.clip << " with " << c.reserve << " in reserve";
        EXPECT_EQ(e.MaxAmmo, c.reserveAfter) << c.clip << " with " << c.reserve << " in reserve";
        EXPECT_EQ(r.ammo->text, std::to_string(c.clipAfter));
        EXPECT_EQ(r.reserve->text, std::to_string(c.reserveAfter));
    }
}

TEST(BulletEmitter, AnEmptyAutomaticReloadsOnceWithOneSound) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.FullAuto = true;
    e.CurrentClip = 0;
    r.step(10);
    EXPECT_GT(e.ReloadSound->time(), 0.1f) << "the sound is not restarted every tick";
    r.runFor(0.5f);
    EXPECT_EQ(e.CurrentClip, 30);
    // Exactly one clip of 30 has left the starting reserve of kReserveMagazines clips.
    EXPECT_EQ(e.MaxAmmo, 30 * BulletEmitter::kReserveMagazines - 30);
}

TEST(BulletEmitter, TheMinigunFiresOneBulletPerLateTickWhileHeldAndNeverReloads) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.isMiniGun = true;
    e.CurrentClip = 500;
    engine::TouchInput::setKey("Fire1", true);
    // Two ticks get the firing under way before the baseline is taken, so the next 20 ticks must
    // cost exactly 20 rounds.
    r.step(2);
    const int32_t firing = e.CurrentClip;
    const int before = r.bullets();
    r.step(20);
    EXPECT_EQ(e.CurrentClip, firing - 20);
    EXPECT_EQ(r.bullets(), before + 20);
    EXPECT_EQ(e.MaxAmmo, 0);
    EXPECT_EQ(r.reserve->text, "0");
    engine::TouchInput::setKey("Fire1", false);
    // One round is left, and the two seconds of holding leave ample time to fire it; the clip must
    // then rest at 0 and not go negative.
    e.CurrentClip = 1;
    engine::TouchInput::setKey("Fire1", true);
    r.runFor(2);
    EXPECT_EQ(e.CurrentClip, 0) << "no reserve to reload from";
}

TEST(BulletEmitter, ShootForceIsRaisedOnceAtLevelFourHundred) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    const float before = e.ShootForce;
    r.gm->MaxXP = BulletEmitter::kForceUpgradeLevel;
    // Thirty ticks at the threshold would compound the factor if it were applied on each of them.
    r.step(30);
    EXPECT_FLOAT_EQ(e.ShootForce, before * BulletEmitter::kForceUpgrade);
    e.setEnabled(false);
    e.setEnabled(true);  // a new activation at the same level
    r.step(5);
    EXPECT_FLOAT_EQ(e.ShootForce, before * BulletEmitter::kForceUpgrade);
}

TEST(BulletEmitter, APelletShotWidensTheSpreadByEveryPellet) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.Shotgun = true;
    e.PelletCount = 8;
    e.spreadOverTime = 0.01f;
    engine::TouchInput::setMouseButton(0, true);
    r.step(2);
    // Eight pellets at 0.01 each add up to 0.08, while the shot as a whole takes a single round:
    // 30 becomes 29.
    EXPECT_NEAR(e.strayFactor, 0.08f, 1e-5f);
    EXPECT_EQ(r.bullets(), 8);
    EXPECT_EQ(e.CurrentClip, 29);
}

TEST(BulletEmitter, BulletsFiredAtAZombieLowerItsHealth) {
    EmitterRange r;
    auto& z = r.zombie({0.2f, 0, 8});
    r.step();
    z.HP = 1000;
    // Without navigation the zombie does not walk out of the line of fire, which runs along x =
    // 0.2 like the emitter.
    if (z.Navi) z.Navi->setEnabled(false);
    BulletEmitter& e = *r.emitter;
    for (int shot = 0; shot < 3; ++shot) {
        // Each shot is a press of one step and a release; the 0.3 s pause lets the rate limit pass
        // before the next press.
        engine::TouchInput::setMouseButton(0, true);
        r.step();
        engine::TouchInput::setMouseButton(0, false);
        r.runFor(0.3f);
    }
    EXPECT_EQ(e.CurrentClip, 27);
    EXPECT_LE(z.HP, 1000 - 2 * 10.0f) << "most shots reach it";
}

}  // namespace
