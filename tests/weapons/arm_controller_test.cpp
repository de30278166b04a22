// The arm controller as the player meets it: inputs, magazine and reserve,
// reloads, heat, and the HUD that shows them.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/gamepad.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/input/touch_input.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/weapons/arm_range.h"

namespace arm_test {
namespace {

/// Steps until the magazine reload has moved its ammunition, at most `seconds`.
template <class C>
bool finishReload(Range& r, C& arms, float seconds = 6) {
    // The frame is stepped before the flags are read, so a call made before any reload has begun
    // returns true after one frame. Callers therefore check Reloaded first or check the ammunition
    // afterwards.
    for (float t = 0; t < seconds; t += kFrame) {
        r.step();
        // All three flags must be clear: together they cover the reload itself, the pending
        // ammunition move and shell-by-shell loading.
        if (!arms.Reloaded && !arms.AmmoUpdated && !arms.isReloading) return true;
    }
    return false;
}

TEST(ArmController, ANewWeaponIsLoadedWithSixMagazinesInReserveAndShowsThemOnTheHud) {
    Range r;
    auto& arms = r.arms();
    EXPECT_EQ(arms.currentAmmo, 30);
    EXPECT_EQ(arms.MaxAmmo, 180);
    EXPECT_EQ(r.hud.ammoCount->text, "30");
    EXPECT_EQ(r.hud.maxAmmoCount->text, "180");
    EXPECT_FALSE(r.hud.heatGauge->gameObject().activeSelf());  // a rifle does not heat

    // A weapon the scene marks heavy carries two magazines in reserve.
    r.weapon->setActive(false);
    engine::GameObject& heavyGun = *r.eng().world().clone(content::kAssaultRifleTemplate);
    auto& big = *heavyGun.get<ArmControllerScript>();
    big.heavyWeapons = true;
    big.AmmoCount = r.hud.ammoCount;
    big.MaxAmmoCount = r.hud.maxAmmoCount;
    heavyGun.setActive(true);
    r.step(2);
    EXPECT_EQ(r.hud.maxAmmoCount->text, "60");

    Range hot({.weapon = content::kMinigunTemplate});
    EXPECT_TRUE(hot.hud.heatGauge->gameObject().activeSelf());
}

// Magazine of 30: what is loaded and what is left after a reload.
TEST(ArmController, AReloadMovesWhatTheReserveHoldsOnceTheAnimatorLeavesReload) {
    struct Case {
        int32_t loaded, reserve, loadedAfter, reserveAfter;
    };
    // The move is the smaller of the room left and the reserve. With 12 loaded there is room for
    // 18, so 100 drops to 82; with 5 loaded there is room for 25 but only 10 to give. The third
    // case uses up the reserve exactly, and the fourth leaves 15 of it.
    for (const Case c : {Case{12, 100, 30, 82}, Case{5, 10, 15, 0}, Case{10, 20, 30, 0}, Case{20, 25, 30, 15}}) {
        SCOPED_TRACE(std::to_string(c.loaded) + " loaded, " + std::to_string(c.reserve) + " in reserve");
        Range r;
        auto& arms = r.arms();
        arms.currentAmmo = c.loaded;
        arms.MaxAmmo = c.reserve;
        tapButton("Reload");
        r.step(3);
        ASSERT_TRUE(arms.Reloaded);
        ASSERT_TRUE(arms.anim->currentState().isName("Reload"));
        EXPECT_TRUE(arms.noSwitch);
        // Half way through the clip nothing has moved yet, and a shot only clicks.
        r.runFor(1.0f);
        EXPECT_EQ(arms.currentAmmo, c.loaded);
        // Calling Shoot directly bypasses the input checks, so this shows that the shot itself
        // refuses to spend a round during a reload.
        arms.Shoot();
        EXPECT_EQ(arms.currentAmmo, c.loaded);
        ASSERT_TRUE(finishReload(r, arms));
        EXPECT_EQ(arms.currentAmmo, c.loadedAfter);
        EXPECT_EQ(arms.MaxAmmo, c.reserveAfter);
        EXPECT_EQ(r.hud.ammoCount->text, std::to_string(c.loadedAfter));
        EXPECT_EQ(r.hud.maxAmmoCount->text, std::to_string(c.reserveAfter));
        // Both flags have to come back with the ammunition: takeInput lets the player act again,
        // and noSwitch, set during the reload, must be lifted.
        EXPECT_TRUE(arms.takeInput);
        EXPECT_FALSE(arms.noSwitch);
        // The clip is 2.4 s: the move waits for it.
        EXPECT_GT(r.eng().clock().time(), 2.4f);
    }
}

TEST(ArmController, AnEmptyMagazineReloadsOnTheNextPressAndAnEmptyReserveDoesNothing) {
    Range r({.weapon = content::kPistolTemplate});
    auto& arms = r.arms();
    arms.currentAmmo = 0;
    // One frame passes with the magazine empty before the press, so the weapon has already seen
    // the empty state when the tap arrives.
    r.step();
    tapFire();
    r.step(2);
    EXPECT_TRUE(arms.Reloaded);
    ASSERT_TRUE(finishReload(r, arms));
    EXPECT_EQ(arms.currentAmmo, 12);
    EXPECT_EQ(arms.MaxAmmo, 72 - 12);

    // With nothing in reserve the same press must not start a reload, since the weapon would wait
    // on ammunition that cannot come.
    arms.currentAmmo = 0;
    arms.MaxAmmo = 0;
    r.step();
    tapFire();
    r.step(2);
    EXPECT_FALSE(arms.Reloaded);
    EXPECT_FALSE(arms.isReloading);
    EXPECT_EQ(arms.currentAmmo, 0);  // an empty magazine clicks and never goes below 0
    arms.Shoot();
    EXPECT_EQ(arms.currentAmmo, 0);
}

// A refused reload used to leave the weapon unable to take input and clicking dry for good.
TEST(ArmController, ARefusedReloadLeavesTheWeaponFiringWhatItHolds) {
    // The two reasons for refusal are tried apart: a pause with ammunition in reserve, and an
    // empty reserve with the game running.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "empty reserve");
        Range r({.weapon = content::kPistolTemplate});
        auto& arms = r.arms();
        arms.currentAmmo = 5;
        if (paused) r.pause(true);
        else arms.MaxAmmo = 0;
        tapButton("Reload");
        r.step(2);
        arms.Reload();  // asked for directly, as the flamethrower and launchers do
        r.step(2);
        // takeInput must still be true after both requests. If a refused reload cleared it, no
        // reload would ever finish to set it again.
        EXPECT_TRUE(arms.takeInput);
        EXPECT_FALSE(arms.Reloaded);
        EXPECT_FALSE(arms.isReloading);
        EXPECT_FALSE(arms.anim->currentState().isName("Reload"));
        r.pause(false);
        // The real proof is a shot: 5 rounds become 4, so the weapon still answers the trigger
        // after the refusals.
        tapFire();
        r.step(2);
        EXPECT_EQ(arms.currentAmmo, 4);
    }
}

// Put away during the ammunition move, a weapon used to keep AmmoUpdated and never reload again.
TEST(ArmController, AWeaponPutAwayDuringAReloadComesBackReadyAndReloadsAgain) {
    Range r;
    auto& arms = r.arms();
    arms.currentAmmo = 3;
    tapButton("Reload");
    // Half a second is well inside the 2.4 s clip, so the ammunition move is pending, not done,
    // when the weapon is put away.
    r.runFor(0.5f);
    ASSERT_TRUE(arms.AmmoUpdated);
    r.weapon->setActive(false);
    r.step();
    r.weapon->setActive(true);
    r.step();
    // The interrupted reload must leave no flag behind, because a stale one could block the next
    // reload or the next shot.
    EXPECT_FALSE(arms.AmmoUpdated);
    EXPECT_FALSE(arms.Reloaded);
    EXPECT_TRUE(arms.takeInput);
    tapButton("Reload");
    r.step(2);
    ASSERT_TRUE(finishReload(r, arms));
    // The magazine goes from 3 to 30 only through the second reload; the first was cut off before
    // it moved anything.
    EXPECT_EQ(arms.currentAmmo, 30);
}

TEST(ArmController, SingleShotsNeedAPressOrTheTriggerBackAtZero) {
    Range r({.weapon = content::kPistolTemplate});
    auto& arms = r.arms();
    // Returns how many rounds an action spends over the given frames. Nothing reloads in this
    // test, so the drop in the magazine equals the number of shots.
    auto shotsAfter = [&](auto&& act, int frames) {
        const int32_t before = arms.currentAmmo;
        act();
        r.step(frames);
        return before - arms.currentAmmo;
    };
    EXPECT_EQ(shotsAfter([] { holdFire(true); }, 40), 1);  // held: one shot
    // The button is let go for a frame before the trigger takes over, so the next shot can only
    // come from the trigger.
    holdFire(false);
    r.step();
    EXPECT_EQ(shotsAfter([] { setTrigger(1); }, 40), 1);
    // Easing the trigger from 1 to 0.5 does not re-arm it. Only a frame at 0 does, which is why
    // the next two lines come before the following pull.
    EXPECT_EQ(shotsAfter([] { setTrigger(0.5f); }, 40), 0);  // never back at 0
    setTrigger(0);
    r.step();
    EXPECT_EQ(shotsAfter([] { setTrigger(1); }, 40), 1);
    setTrigger(0);
    r.step();
    EXPECT_EQ(shotsAfter([] { tapFire(); }, 40), 1);
}

TEST(ArmController, AutomaticFireWaitsMoreThanOneOverTheRateBetweenShots) {
    Range r;
    auto& arms = r.arms();
    holdFire(true);
    // A negative time means no shot has been seen yet, so the first shot is not measured against
    // anything.
    float previous = -1;
    int shots = 0;
    for (int f = 0; f < 100; ++f) {
        const int32_t before = arms.currentAmmo;
        r.step();
        const int32_t fired = before - arms.currentAmmo;
        ASSERT_LE(fired, 1);
        if (fired == 1) {
            if (previous >= 0) {
                // The comparison is strict: at 10 shots a second, a gap of exactly 0.1 s is still
                // too short. It reads the weapon's own lastFired, so the check does not depend on
                // when the test samples the frame.
                EXPECT_GT(arms.lastFired - previous, 0.1f);
            }
            previous = arms.lastFired;
            ++shots;
        }
    }
    EXPECT_GE(shots, 10);  // two seconds of fire at 10 a second, gated by the shot clip
    EXPECT_LE(shots, 20);
}

TEST(ArmController, AutomaticFireWithoutARateDoesNotFireAndSaysSoOnce) {
    Range r;
    auto& arms = r.arms();
    // One over a rate of 0 gives no usable wait, so the weapon has to refuse to fire instead of
    // working out a gap.
    arms.ShootSettings.fireRate = 0;
    holdFire(true);
    r.step(30);
    EXPECT_EQ(arms.currentAmmo, 30);
    int lines = 0;
    // Adds one for each log line that mentions fireRate. The trigger is held for thirty frames, so
    // a warning on each refused shot would show up as a larger count.
    for (const auto& l : r.logs.lines()) lines += l.find("fireRate") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(ArmController, EachShotRumblesThePadWithTenTimesTheForceForAMoment) {
    Range r({.weapon = content::kPistolTemplate});
    auto& arms = r.arms();
    tapFire();
    r.step();
    EXPECT_FLOAT_EQ(engine::Gamepad::leftMotor(), arms.ShootSettings.bulletForce * 10);
    EXPECT_FLOAT_EQ(engine::Gamepad::rightMotor(), arms.ShootSettings.bulletForce * 10);
    // The rumble must stop without further input; a fifth of a second is enough for it to have
    // ended.
    r.runFor(0.2f);
    EXPECT_FLOAT_EQ(engine::Gamepad::leftMotor(), 0);
}

TEST(ArmController, PausedTheWeaponNeitherFiresNorReloads) {
    Range r;
    auto& arms = r.arms();
    r.pause(true);
    holdFire(true);
    r.step(20);
    EXPECT_EQ(arms.currentAmmo, 30);
    // The direct call shows that the pause is checked inside the shot as well, not just where
    // input is read.
    arms.Shoot();
    EXPECT_EQ(arms.currentAmmo, 30);
}

// --- shell by shell ---------------------------------------------------------------------------

TEST(ArmController, TheShotgunLoadsOneShellAtATimeUntilTheReserveRunsOut) {
    Range r({.weapon = content::kShotgunTemplate});
    auto& arms = r.arms();
    // The tube holds 8, so there is room for 3 shells but only 2 in reserve: loading has to end at
    // 7 because the reserve is gone, not because the tube is full.
    arms.currentAmmo = 5;
    arms.MaxAmmo = 2;
    tapButton("Reload");
    r.step(2);
    EXPECT_TRUE(arms.isReloading);
    // Shells go in 0.4 real seconds apart once the loading animation runs.
    r.runFor(0.75f);
    EXPECT_EQ(arms.currentAmmo, 6);
    r.runFor(0.4f);
    EXPECT_EQ(arms.currentAmmo, 7);
    EXPECT_EQ(arms.MaxAmmo, 0);
    // Two more seconds would fit several shells at 0.4 s each, so an unchanged count shows that
    // the loading has ended.
    r.runFor(2.0f);
    EXPECT_EQ(arms.currentAmmo, 7);
    EXPECT_TRUE(arms.anim->currentState().isName("Idle"));
    EXPECT_FALSE(arms.isReloading);
    // The animator's Reload flag must drop too, or the loading animation could start again from
    // Idle.
    EXPECT_FALSE(arms.anim->getBool("Reload"));
}

TEST(ArmController, TheShotgunStopsLoadingAtAFullTubeOrWhenFired) {
    {
        Range r({.weapon = content::kShotgunTemplate});
        auto& arms = r.arms();
        arms.currentAmmo = 6;
        tapButton("Reload");
        // Three seconds is longer than the two missing shells need, so the loop must stop by
        // itself at 8.
        r.runFor(3.0f);
        EXPECT_EQ(arms.currentAmmo, 8);
        EXPECT_EQ(arms.MaxAmmo, 48 - 2);
        EXPECT_FALSE(arms.isReloading);
    }
    Range r({.weapon = content::kShotgunTemplate});
    auto& arms = r.arms();
    arms.currentAmmo = 2;
    tapButton("Reload");
    r.runFor(0.8f);
    // One shell has gone in, 2 to 3, and plenty of room and reserve remain, so only the shot can
    // be what ends the loading.
    ASSERT_EQ(arms.currentAmmo, 3);
    tapFire();
    r.step(2);
    EXPECT_EQ(arms.currentAmmo, 2);  // the shot went off
    EXPECT_FALSE(arms.anim->getBool("Reload"));
    // Checks the loading coroutine by name, because clearing the animator flag alone would not
    // stop it from adding shells.
    EXPECT_FALSE(static_cast<engine::Behaviour&>(arms).isRunning("RefillShotgun"));
    // Left running, the loading would have added about five shells in this time, one each 0.4 s.
    r.runFor(2.0f);
    EXPECT_EQ(arms.currentAmmo, 2);  // and the loading ended with it
}

// --- heat ---------------------------------------------------------------------------------------

TEST(ArmController, TheMinigunLocksOnItsHundredthDegreeAndUnlocksBelowFifty) {
    Range r({.weapon = content::kMinigunTemplate});
    auto& arms = r.arms();
    holdFire(true);
    r.runFor(1.0f);  // spun up and firing
    ASSERT_TRUE(arms.enableMinigunShooting);
    ASSERT_LT(arms.currentAmmo, 150);
    arms.temperature = 98;
    int32_t before = arms.currentAmmo;
    while (arms.temperature < 99 && arms.currentAmmo > before - 30) r.step();
    EXPECT_EQ(arms.currentAmmo, before - 1) << "the shot that makes 99 degrees is fired";
    EXPECT_FALSE(arms.overHeated);
    before = arms.currentAmmo;
    for (int f = 0; f < 30 && !arms.overHeated; ++f) r.step();
    ASSERT_TRUE(arms.overHeated);
    EXPECT_FLOAT_EQ(arms.temperature, 100);
    EXPECT_EQ(arms.currentAmmo, before);  // the hundredth degree's shot is not fired
    EXPECT_FLOAT_EQ(r.hud.heatGauge->fillAmount(), 1);
    EXPECT_EQ(arms.redLight->color, engine::Color(100, 0, 0, 1));
    before = arms.currentAmmo;
    r.step(10);
    EXPECT_EQ(arms.currentAmmo, before);  // locked while held

    holdFire(false);  // the release shows from the next frame's tick on
    int cooling = 0;
    while (arms.overHeated && cooling < 200) {
        r.step();
        ++cooling;
    }
    EXPECT_EQ(cooling, 101);
    EXPECT_FLOAT_EQ(arms.temperature, 49.5f);
}

// Left out of reloads, the minigun never fired again after its first magazine.
TEST(ArmController, TheMinigunReloadsWhenItsMagazineRunsDryUnderAHeldTrigger) {
    Range r({.weapon = content::kMinigunTemplate});
    auto& arms = r.arms();
    holdFire(true);
    r.runFor(1.0f);
    // Leaves a single round so that the magazine runs dry while the trigger stays down. The reload
    // has to start with no release and no fresh press.
    arms.currentAmmo = 1;
    for (int f = 0; f < 400 && !arms.Reloaded; ++f) r.step();
    ASSERT_TRUE(arms.Reloaded);
    ASSERT_TRUE(finishReload(r, arms, 8));
    EXPECT_EQ(arms.currentAmmo, 150);
    // The reserve starts at six magazines of 150, which is 900, and one full magazine leaves it.
    EXPECT_EQ(arms.MaxAmmo, 900 - 150);
}

TEST(ArmController, TheFlamethrowerBurnsAUnitATickWhileFuelLastsAndLocksAboveTheLimit) {
    Range r({.weapon = content::kFlamethrowerTemplate});
    auto& arms = r.arms();
    holdFire(true);
    // Two frames let the flame get going, so the count that follows covers burning ticks only: ten
    // frames, ten units.
    r.step(2);
    const int32_t start = arms.currentAmmo;
    r.step(10);
    EXPECT_EQ(start - arms.currentAmmo, 10);
    EXPECT_TRUE(arms.Components.smokeParticles->isPlaying());
    EXPECT_TRUE(arms.ShootSound->isPlaying());

    // Here the limit must be passed, not just reached. At 100 one more tick burns and brings it to
    // 101, and the lock comes on the frame after. The minigun differs, as it locks on reaching
    // 100.
    arms.temperature = 100;  // still burns one more tick
    r.step();
    EXPECT_FLOAT_EQ(arms.temperature, 101);
    EXPECT_FALSE(arms.overHeated);
    r.step();
    EXPECT_TRUE(arms.overHeated);
    const int32_t locked = arms.currentAmmo;
    r.step(5);
    EXPECT_EQ(arms.currentAmmo, locked);
    EXPECT_FALSE(arms.Components.smokeParticles->isPlaying());

    // Out of fuel it stops; the next press refuels from the reserve.
    arms.overHeated = false;
    arms.temperature = 0;
    arms.currentAmmo = 3;
    // Eight frames against 3 units of fuel: the count has to stop at 0 and not go on to -5.
    r.step(8);
    EXPECT_EQ(arms.currentAmmo, 0);
    EXPECT_FALSE(arms.Components.smokeParticles->isPlaying());
    // The trigger is let go for a frame so that the tap counts as a new press.
    holdFire(false);
    r.step();
    tapFire();
    r.step(2);
    EXPECT_TRUE(arms.Reloaded);
}

// --- rockets --------------------------------------------------------------------------------------

TEST(ArmController, TheLauncherFiresItsRocketThenReloadsAndShowsTheNextOne) {
    Range r({.weapon = content::kRocketLauncherTemplate});
    auto& arms = r.arms();
    // This is the rocket seen on the launcher, a different object from the one that flies; the
    // flown ones are counted by their template.
    auto* loaded = arms.ShootSettings.currentProjectile->gameObject().get<engine::SkinnedMeshRenderer>();
    ASSERT_EQ(arms.currentAmmo, 1);
    ASSERT_EQ(arms.MaxAmmo, 6);
    tapFire();
    r.step(2);
    EXPECT_EQ(r.count(content::kRocketTemplate), 1);
    EXPECT_EQ(arms.currentAmmo, 0);
    EXPECT_FALSE(loaded->enabled());  // the launcher looks empty
    // A tap between the launch and the reload must neither spawn a second rocket nor upset the
    // reload that is about to start.
    tapFire();
    r.step(2);
    EXPECT_EQ(r.count(content::kRocketTemplate), 1);  // nothing left to fire
    r.runFor(0.7f);                                   // the reload starts a moment after the launch
    EXPECT_TRUE(arms.Reloaded);
    ASSERT_TRUE(finishReload(r, arms, 6));
    EXPECT_EQ(arms.currentAmmo, 1);
    EXPECT_EQ(arms.MaxAmmo, 5);
    // The loaded rocket is checked a frame after the ammunition moves, which gives the launcher
    // time to show it again.
    r.step();
    EXPECT_TRUE(loaded->enabled());
}

// The loaded rocket is on the launcher whenever a rocket is loaded and
// another is in reserve, whatever hid it.
TEST(ArmController, TheLoadedRocketShowsWhileOneIsLoadedAndAnotherInReserve) {
    struct Case {
        int32_t loaded, reserve;
        bool shown;
    };
    for (Case c : {Case{1, 5, true}, Case{1, 0, false}, Case{0, 5, false}}) {
        Range r({.weapon = content::kRocketLauncherTemplate});
        auto& arms = r.arms();
        auto* rocket = arms.ShootSettings.currentProjectile->gameObject().get<engine::SkinnedMeshRenderer>();
        arms.currentAmmo = c.loaded;
        arms.MaxAmmo = c.reserve;
        rocket->setEnabled(false);
        r.step();
        EXPECT_EQ(rocket->enabled(), c.shown) << c.loaded << " loaded, " << c.reserve << " in reserve";
    }
}

// While the arms play a shot, an aimed shot, a run or a jump, a press of fire
// fires nothing.
TEST(ArmController, APressFiresNothingWhileTheArmsPlayAnotherMove) {
    for (const char* state : {"Fire", "Aim Fire", "Run", "Jump"}) {
        Range r({.weapon = content::kPistolTemplate});
        auto& arms = r.arms();
        arms.anim->setFloat("Run", std::string_view(state) == "Run" ? 1.0f : 0.0f);  // holds the run
        arms.anim->play(state);
        r.step();
        tapFire();
        r.step(2);
        EXPECT_EQ(r.hud.ammoCount->text, "12") << state;
    }
    Range idle({.weapon = content::kPistolTemplate});
    tapFire();
    idle.step(2);
    EXPECT_EQ(idle.hud.ammoCount->text, "11") << "from idle the press fires";
}

// --- the Campaign form -------------------------------------------------------------------------

TEST(CampaignArmController, PausesThroughTheCampaignMenuAndKeepsTheMinigunsSceneReserve) {
    Range r({.weapon = content::kMinigunTemplate, .campaign = true});
    auto& arms = r.arms<Campaign::ArmControllerScript>();
    EXPECT_EQ(arms.MaxAmmo, 0);  // the scene's value; the Arcade form would give six magazines
    EXPECT_EQ(arms.currentAmmo, 150);

    Range rifle({.campaign = true});
    auto& gun = rifle.arms<Campaign::ArmControllerScript>();
    // The scene's own reserve is kept for the minigun alone: the rifle still gets six magazines of
    // 30.
    EXPECT_EQ(gun.MaxAmmo, 180);
    rifle.pause(true);
    // The trigger stays down through the pause and beyond, so the rounds spent afterwards show
    // that firing resumes without a new press.
    holdFire(true);
    rifle.step(20);
    EXPECT_EQ(gun.currentAmmo, 30);
    rifle.pause(false);
    rifle.step(20);
    EXPECT_LT(gun.currentAmmo, 30);
}

void loadFive(Range& r, bool campaign) {
    if (campaign) r.arms<Campaign::ArmControllerScript>().currentAmmo = 5;
    else r.arms().currentAmmo = 5;
}

// With forward held, Arcade runs on the frame "Run" is pressed; the Campaign
// runs while it is held, so its arms go into the run and neither fire nor
// reload.
TEST(CampaignArmController, RunsWhileRunIsHeldWhereArcadeRunsOnThePress) {
    struct Case {
        bool campaign;
        float runOnThePress, runAFrameLater;
        const char* loadedAfterFireThenReload;
    };
    for (Case c : {Case{false, 0.2f, 0, "12"}, Case{true, 0.2f, 0.2f, "5"}}) {
        SCOPED_TRACE(c.campaign ? "Campaign" : "Arcade");
        Range r({.weapon = content::kPistolTemplate, .campaign = c.campaign});
        engine::Animator& anim = *r.weapon->get<engine::Animator>();
        loadFive(r, c.campaign);
        engine::TouchInput::setAxis("Vertical", 1);
        engine::TouchInput::setButton("Run", true);
        r.step();
        EXPECT_FLOAT_EQ(anim.getFloat("Run"), c.runOnThePress);
        r.step();
        EXPECT_FLOAT_EQ(anim.getFloat("Run"), c.runAFrameLater);
        r.step(10);
        tapFire();
        r.step(2);
        tapButton("Reload");
        r.runFor(4);
        EXPECT_EQ(r.hud.ammoCount->text, c.loadedAfterFireThenReload);
        engine::TouchInput::setButton("Run", false);
        engine::TouchInput::setAxis("Vertical", 0);
    }
}

// The Campaign arms do not jump in the middle of a reload; the Arcade arms do.
TEST(CampaignArmController, NoJumpWhileReloading) {
    for (bool campaign : {false, true}) {
        Range r({.weapon = content::kPistolTemplate, .campaign = campaign});
        engine::Animator& anim = *r.weapon->get<engine::Animator>();
        loadFive(r, campaign);
        tapButton("Reload");
        r.step(3);
        tapButton("Jump");
        r.step(2);
        EXPECT_EQ(anim.currentState().isName("Jump"), !campaign) << (campaign ? "Campaign" : "Arcade");
    }
}

// An empty pistol reloads on a pull of the trigger: in Arcade the on-screen
// one, in the Campaign the gamepad's own.
TEST(CampaignArmController, AnEmptyWeaponReloadsOnTheGamepadsOwnTrigger) {
    struct Case {
        bool campaign;
        const char* trigger;
        bool reloads;
    };
    const Case cases[] = {{false, "touch.axis:RightTrigger", true},
                          {true, "touch.axis:RightTrigger", false},
                          {true, "axis:RightTrigger", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.campaign ? "Campaign, " : "Arcade, ") + c.trigger);
        Range r({.weapon = content::kPistolTemplate, .campaign = c.campaign});
        if (c.campaign) r.arms<Campaign::ArmControllerScript>().currentAmmo = 0;
        else r.arms().currentAmmo = 0;
        r.step(2);
        engine::Input::script().set(c.trigger, 1);
        r.step(2);
        engine::Input::script().set(c.trigger, 0);
        r.runFor(4);
        EXPECT_EQ(r.hud.ammoCount->text, c.reloads ? "12" : "0");
    }
}

TEST(ArmController, InTheTutorialTheHeatGaugeKeepsItsSceneStateButNotInTheCampaign) {
    // A pistol does not heat, so its gauge would normally be hidden. In the Arcade form the
    // Tutorial's scene name stops that, and the gauge stays as the scene left it.
    Range tutorial({.weapon = content::kPistolTemplate, .sceneName = modes::scenes::Tutorial.name});
    EXPECT_TRUE(tutorial.hud.heatGauge->gameObject().activeSelf());
    // Weapon and scene name are the same as above and only the form differs, so the exception
    // belongs to the Arcade form and not to the scene name alone.
    Range campaign({.weapon = content::kPistolTemplate, .campaign = true, .sceneName = modes::scenes::Tutorial.name});
    EXPECT_FALSE(campaign.hud.heatGauge->gameObject().activeSelf());
}

}  // namespace
}  // namespace arm_test
