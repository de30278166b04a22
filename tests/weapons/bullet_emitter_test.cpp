/*
 * Puts a gun in front of the camera, drives it with input and simulated time, and checks rounds,
 * bullets in the world, labels, sounds and spread. The fixture wires an emitter of the chosen kind
 * to its prefabs, sounds and two text labels, then runs 0.2 s, so a test works on a gun that is
 * already awake. A test then overrides fields, presses controls through TouchInput or the scripted
 * Input, advances with step or runFor, and reads the results. Which input route is used matters,
 * because the emitter kinds listen to different ones.
 */
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/debris_templates.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/input/engine_input.h"
#include "tests/support/zombie_scene.h"
#include "weapons/bullet_emitter.h"
#include "weapons/emitter_shotgun.h"
#include "weapons/mini_gun.h"

namespace {

using engine::Vec3;

// The zombie tests' Arcade scene with the game's debris templates, a main
// camera at eye height looking along +z and an emitter of kind E in front of it.
template <class E>
struct RangeOf : zombie_test::ZombieScene {
    E* emitter = nullptr;
    engine::Text *ammo = nullptr, *reserve = nullptr;

    // Without a controller the gun gets no Animator, and the lookup that fills anim finds none.
    explicit RangeOf(int32_t clip = 30, std::shared_ptr<engine::AnimatorController> arms = nullptr)
        : ZombieScene(at({0, 0, -2})) {
        // Registered before the gun is built, since BulletPrefab and MuzzleFlash are set to
        // template names, not objects.
        content::registerDebrisTemplates(eng());
        auto& w = eng().world();
        auto& cam = w.create("MainCamera");
        cam.tag = "MainCamera";
        cam.transform().setPosition({0, 1.5f, -1});
        cam.add<engine::Camera>();
        auto& gun = w.create("Emitter", &cam.transform());
        // Local to the camera, so the gun starts at (0.2, 1.3, -0.5) in the world and follows the
        // camera.
        gun.transform().localPosition = {0.2f, -0.2f, 0.5f};
        if (arms) gun.add<engine::Animator>(arms);
        emitter = &gun.add<E>();
        emitter->anim = gun.get<engine::Animator>();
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
    // Counts bullets present now, not shots fired: one that has hit something drops out. Objects
    // already marked for destruction can still be listed, so they are left out.
    int bullets() {
        int n = 0;
        for (auto* o : eng().world().allObjects()) n += o->name == content::kBulletTemplate && !o->destroyPending();
        return n;
    }
};
using EmitterRange = RangeOf<BulletEmitter>;

TEST(BulletEmitter, AReloadMovesOnlyWhatTheReserveHolds) {
    struct Case {
        int32_t clip, reserve, clipAfter, reserveAfter;
    };
    // A reload moves the smaller of the missing rounds and the reserve. From 12 of 30 with 100 in
    // reserve, 18 move and 82 stay; with only 5 in reserve the clip stops at 17. An empty reserve
    // changes nothing.
    const Case cases[] = {{12, 100, 30, 82}, {0, 100, 30, 70}, {0, 20, 20, 0}, {12, 5, 17, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        EmitterRange r;
        BulletEmitter& e = *r.emitter;
        e.CurrentClip = c.clip;
        e.MaxAmmo = c.reserve;
        // Started directly as a coroutine, so the arithmetic is tested without any key press.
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
    // Ten steps into the reload the sound must have played on; a restart in every tick would hold
    // its time near zero.
    EXPECT_GT(e.ReloadSound->time(), 0.1f) << "the sound is not restarted every tick";
    r.runFor(0.5f);
    EXPECT_EQ(e.CurrentClip, 30);
    // The reserve starts at six magazines, 180, and one load of 30 leaves 150.
    EXPECT_EQ(e.MaxAmmo, 30 * 6 - 30);
}

TEST(BulletEmitter, TheMinigunFiresOneBulletPerLateTickWhileHeldAndNeverReloads) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.isMiniGun = true;
    // Far above the clip size, so the 22 ticks of fire below cannot empty it.
    e.CurrentClip = 500;
    engine::TouchInput::setKey("Fire1", true);
    r.step(2);
    // The baseline is taken once firing has begun, so the exact tick of the first shot does not
    // matter; from here 20 ticks must cost 20 rounds.
    const int32_t firing = e.CurrentClip;
    const int before = r.bullets();
    r.step(20);
    EXPECT_EQ(e.CurrentClip, firing - 20);
    EXPECT_EQ(r.bullets(), before + 20);
    EXPECT_EQ(e.MaxAmmo, 0);
    EXPECT_EQ(r.reserve->text, "0");
    engine::TouchInput::setKey("Fire1", false);
    // One round for two seconds of held fire: the count must stop at zero, not go below it.
    e.CurrentClip = 1;
    engine::TouchInput::setKey("Fire1", true);
    r.runFor(2);
    EXPECT_EQ(e.CurrentClip, 0) << "no reserve to reload from";
}

// Whether the emitter is out when the level reaches 400 or is first drawn at
// that level, its force of 100 becomes 150 and stays there.
TEST(BulletEmitter, ShootForceIsRaisedOnceAtLevelFourHundred) {
    EmitterRange r;
    BulletEmitter& out = *r.emitter;
    out.ShootForce = 100;  // the first wave has been seen
    r.gm->MaxXP = 400;
    // Thirty ticks at the same level, because a raise applied in every tick would run far past
    // 150.
    r.step(30);
    EXPECT_FLOAT_EQ(out.ShootForce, 150);
    out.setEnabled(false);
    out.setEnabled(true);  // a new activation at the same level
    r.step(5);
    EXPECT_FLOAT_EQ(out.ShootForce, 150);

    auto& gun = r.eng().world().create("DrawnAtFourHundred");
    // Inactive while the component is added, so its force and clip size are in place before it
    // first wakes.
    gun.setActive(false);
    auto& drawn = gun.add<BulletEmitter>();
    drawn.ShootForce = 100;
    drawn.ClipSize = 30;
    gun.setActive(true);
    r.step(30);
    EXPECT_FLOAT_EQ(drawn.ShootForce, 150);
}

// Shell by shell, and never more shells than the reserve holds.
TEST(BulletEmitter, AShellReloadLoadsOneShellAtATimeFromTheReserve) {
    struct Case {
        int32_t clip, reserve, clipAfter, reserveAfter;
    };
    // The second case needs only two shells, so the reserve goes from 36 to 34; the third runs out
    // of reserve at two of six.
    const Case cases[] = {{0, 36, 6, 30}, {4, 36, 6, 34}, {0, 2, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.clip) + " loaded, " + std::to_string(c.reserve) + " in reserve");
        EmitterRange r(6);
        BulletEmitter& e = *r.emitter;
        e.Shotgun = true;
        e.CurrentClip = c.clip;
        e.MaxAmmo = c.reserve;
        // An empty magazine starts loading by itself, while a partly filled one needs the reload
        // key.
        if (c.clip != 0) engine::Input::script().tap("touch.key:R");
        r.runFor(0.7f);
        // The wait covers one shell but not two, so 0 becomes 1 and 4 becomes 5. A whole-magazine
        // load would already show 6 here.
        EXPECT_EQ(e.CurrentClip, std::min(c.clip + 1, c.clipAfter)) << "one shell after half a second";
        // Six shells at about half a second each take some 3 s, so this leaves time to spare.
        r.runFor(4);
        EXPECT_EQ(r.ammo->text, std::to_string(c.clipAfter));
        EXPECT_EQ(r.reserve->text, std::to_string(c.reserveAfter));
        EXPECT_FALSE(e.Reloading) << "the loading is over";
    }
}

TEST(BulletEmitter, APelletShotWidensTheSpreadByEveryPellet) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.Shotgun = true;
    e.PelletCount = 8;
    e.spreadOverTime = 0.01f;
    engine::TouchInput::setMouseButton(0, true);
    r.step(2);
    // Eight pellets at 0.01 each add 0.08, although the shot costs a single round.
    EXPECT_NEAR(e.strayFactor, 0.08f, 1e-5f);
    EXPECT_EQ(r.bullets(), 8);
    EXPECT_EQ(e.CurrentClip, 29);
}

TEST(BulletEmitter, BulletsFiredAtAZombieLowerItsHealth) {
    EmitterRange r;
    auto& z = r.zombie({0.2f, 0, 8});
    r.step();
    // Enough health to outlive all three hits, so the total loss can be read at the end.
    z.HP = 1000;
    // With its navigation off the zombie does not walk out of the line of fire.
    if (z.Navi) z.Navi->setEnabled(false);
    BulletEmitter& e = *r.emitter;
    for (int shot = 0; shot < 3; ++shot) {
        engine::TouchInput::setMouseButton(0, true);
        r.step();
        // Released between shots so that each one is a new press, with a pause long enough for the
        // rate limit.
        engine::TouchInput::setMouseButton(0, false);
        r.runFor(0.3f);
    }
    EXPECT_EQ(e.CurrentClip, 27);
    // Two hits of 10 are enough to pass, which leaves room for one shot to go wide.
    EXPECT_LE(z.HP, 1000 - 2 * 10.0f) << "most shots reach it";
}

// Every wave seen and every draw refill the reserve label to six magazines;
// each wave adds 5 to the force.
TEST(BulletEmitter, ANewWaveOrADrawRefillsTheReserveAndEachWaveAddsFiveToTheForce) {
    EmitterRange r;
    BulletEmitter& e = *r.emitter;
    e.ShootForce = 100;
    e.MaxAmmo = 7;
    r.gm->Wavenum += 1;
    r.step();
    // Six magazines of 30, replacing the 7 set above rather than adding to it.
    EXPECT_EQ(r.reserve->text, "180");
    EXPECT_FLOAT_EQ(e.ShootForce, 105);
    r.step(5);
    EXPECT_FLOAT_EQ(e.ShootForce, 105) << "once per wave";
    e.MaxAmmo = 7;
    e.setEnabled(false);
    e.setEnabled(true);
    // Read without a step in between: enabling the emitter must refill the label at once.
    EXPECT_EQ(r.reserve->text, "180");
}

// A pellet gun drawn during wave 5 or later loads its whole magazine at once;
// before that it loads shell by shell.
TEST(BulletEmitter, APelletGunDrawnFromWaveFiveLoadsAWholeMagazine) {
    struct Case {
        int32_t wave;
        const char* loadedAfterHalfASecond;
    };
    for (Case c : {Case{4, "1"}, Case{5, "6"}}) {
        EmitterRange r(6);
        BulletEmitter& e = *r.emitter;
        e.Shotgun = true;
        // Put away before the wave changes, so the draw below is what meets the new wave number.
        e.setEnabled(false);
        r.gm->Wavenum = c.wave;
        r.step();
        e.setEnabled(true);
        r.step();
        // Emptying the magazine is what starts the reload; after 0.7 s the label reads 1 if shells
        // go in singly and 6 if they go in together.
        e.CurrentClip = 0;
        r.runFor(0.7f);
        EXPECT_EQ(r.ammo->text, c.loadedAfterHalfASecond) << "drawn in wave " << c.wave;
    }
}

// A press of fire while shells go in ends the loading and fires what is
// loaded: the press's own shot and the interrupt's shot, four pellets each.
TEST(BulletEmitter, FireDuringAShellReloadStopsItAndShoots) {
    EmitterRange r(6);
    BulletEmitter& e = *r.emitter;
    e.Shotgun = true;
    e.PelletCount = 4;
    e.CurrentClip = 2;
    engine::Input::script().tap("touch.key:R");
    r.runFor(0.7f);
    // One shell has gone in, 2 to 3. The two shots that follow leave 1 and put out 2 times 4
    // pellets.
    ASSERT_EQ(r.ammo->text, "3");
    engine::Input::script().tap(engine::InputControl::touchMouse(0));
    r.step(2);
    EXPECT_EQ(r.ammo->text, "1");
    EXPECT_EQ(r.bullets(), 8);
    // Time for several more shells, had the loading gone on.
    r.runFor(2);
    EXPECT_EQ(r.ammo->text, "1") << "no more shells go in";
    EXPECT_FALSE(e.Reloading);
}

// --- the lighter variants -------------------------------------------------------------------------

void holdEngineMouse(bool held) {
    held ? engine::Input::script().press(engine::InputControl::mouse(0))
         : engine::Input::script().release(engine::InputControl::mouse(0));
}

TEST(MiniGun, FiresAtItsRateOnTheEnginesMouseWithoutWideningAndNeverAReserve) {
    RangeOf<MiniGun> r;
    MiniGun& e = *r.emitter;
    e.strayFactor = 0.05f;
    engine::TouchInput::setMouseButton(0, true);  // the on-screen fire button is not its trigger
    r.runFor(0.5f);
    EXPECT_EQ(r.bullets(), 0);
    engine::TouchInput::setMouseButton(0, false);

    holdEngineMouse(true);
    r.step(2);
    EXPECT_TRUE(e.GunShot->isPlaying());
    EXPECT_GE(r.bullets(), 1);
    r.runFor(1.0f);
    // The first bullet leaves during the two steps above and about ten more follow in the second
    // after, hence 10 to 12.
    const int fired = 30 - e.CurrentClip;  // bullets that hit the floor are gone already
    EXPECT_GE(fired, 10) << "ten a second";
    EXPECT_LE(fired, 12) << "ten a second, not one a frame";
    EXPECT_EQ(r.ammo->text, std::to_string(e.CurrentClip));
    // Sustained fire leaves the spread at the value set before it.
    EXPECT_FLOAT_EQ(e.strayFactor, 0.05f);
    holdEngineMouse(false);
    r.step(2);
    EXPECT_FALSE(e.GunShot->isPlaying());
}

TEST(MiniGun, AnEmptyMagazineLoadsWholeOnThePressAfterItInRealTime) {
    RangeOf<MiniGun> r;
    MiniGun& e = *r.emitter;
    e.CurrentClip = 0;
    r.runFor(0.5f);
    EXPECT_FALSE(e.isRunning("Reload")) << "empty alone does not reload";
    engine::time().timeScale = 0;  // the reload waits in real time, so a pause does not hold it
    engine::Input::script().tap(engine::InputControl::mouse(0));
    r.step(2);
    EXPECT_TRUE(e.ReloadSound->isPlaying());
    EXPECT_EQ(r.bullets(), 0);
    // Game time stands still at scale 0, so only a wait in real time can finish here.
    r.runFor(e.AnimLength + 0.1f);
    EXPECT_EQ(e.CurrentClip, 30);
    EXPECT_EQ(r.ammo->text, "30");
}

TEST(EmitterShotgun, EachPressPutsOutItsPelletsForOneRoundAndTheReserveLabelShowsTheMagazine) {
    RangeOf<Arcade::EmitterShotgun> r(6);
    Arcade::EmitterShotgun& e = *r.emitter;
    e.PelletCount = 8;
    e.strayFactor = 0.02f;
    // This emitter shows its magazine size in the label where BulletEmitter shows a reserve, so it
    // must read 6 before and after the reload.
    EXPECT_EQ(r.reserve->text, "6");
    engine::Input::script().tap(engine::InputControl::touchMouse(0));
    r.step(2);
    EXPECT_EQ(r.bullets(), 8);
    EXPECT_EQ(e.CurrentClip, 5);
    EXPECT_EQ(r.ammo->text, "5");
    EXPECT_FLOAT_EQ(e.strayFactor, 0.02f);
    holdEngineMouse(true);  // the engine's own mouse is not its trigger
    r.step(5);
    EXPECT_EQ(e.CurrentClip, 5);
    holdEngineMouse(false);
    engine::Input::script().tap(engine::KeyCode::R);  // not full: a whole magazine, no reserve spent
    r.runFor(e.AnimLength + 0.1f);
    EXPECT_EQ(e.CurrentClip, 6);
    EXPECT_EQ(r.reserve->text, "6");
}

TEST(EmitterShotgun, AnEmptyMagazineReloadsItselfOnceWithOneSound) {
    RangeOf<Arcade::EmitterShotgun> r(6);
    Arcade::EmitterShotgun& e = *r.emitter;
    e.CurrentClip = 0;
    r.step(10);
    EXPECT_GT(e.ReloadSound->time(), 0.1f) << "the sound is not restarted every frame";
    r.runFor(e.AnimLength);
    EXPECT_EQ(e.CurrentClip, 6);
}

TEST(EmitterShotgun, NoShotWhileReloadingOrPumping) {
    // Layer 1 plays the reload; the "Weapons" layer (here layer 2) pumps.
    auto arms = [](bool reloading, bool pumping) {
        auto c = std::make_shared<engine::AnimatorController>("ShotgunArms");
        c->addBool("Shoot_b");
        c->addBool("Reload_b");
        c->addInt("ClipSize");
        c->addLayer("Base Layer").addState("Idle", 1, true);
        c->addLayer("Arms").addState(reloading ? "Reload" : "Idle", 1, true, reloading ? "Reload" : "");
        c->addLayer("Weapons").addState(pumping ? "Pump" : "Idle", 1, true, pumping ? "Reload" : "");
        return c;
    };
    struct Case {
        bool reloading, pumping, pumpHolds, fires;
    };
    // A playing reload blocks the shot even with Pumping false. A playing pump blocks it only
    // while Pumping is true, so the last case fires and leaves 5 of 6.
    for (Case c : {Case{false, false, true, true}, Case{true, false, false, false}, Case{false, true, true, false},
                   Case{false, true, false, true}}) {
        RangeOf<Arcade::EmitterShotgun> r(6, arms(c.reloading, c.pumping));
        Arcade::EmitterShotgun& e = *r.emitter;
        // Without an animator there would be no layer state to hold a shot back, and the blocked
        // cases would test nothing.
        ASSERT_NE(e.anim.get(), nullptr);
        e.PelletCount = 3;
        e.Pumping = c.pumpHolds;
        r.step();
        engine::Input::script().tap(engine::InputControl::touchMouse(0));
        r.step(2);
        EXPECT_EQ(e.CurrentClip, c.fires ? 5 : 6)
            << "reloading " << c.reloading << ", pumping " << c.pumping << ", pump holds " << c.pumpHolds;
    }
}

}  // namespace
