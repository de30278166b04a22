/*
 * Checks how the player's Damage reacts to zombies, health packs and death, in a PlayScene. Hits
 * and packs are passed straight to onTriggerEnter, so their immediate effects can be read without
 * waiting for physics. Death by low health comes with a later frame, so those tests lower
 * CurrentHealth and then step. The Arcade death counter is static and outlives a scene, which is
 * why tests compare it with the value they found.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/input/gamepad.h"
#include "engine/physics/physics_queries.h"
#include "tests/modes/play_scene.h"
#include "zombies/zombie_die.h"

namespace {
using testing_play::PlayScene;

// --- zombie hits ---------------------------------------------------------------------------------------

TEST(DamageHits, CloseHitsTakeAFixedAmountFartherOnesTheZombiesOwnDamage) {
    // At 1.5 m a Zombie takes 3 and a ZombieBoss 5 from 100, whatever hitDamage says. At 2.5 m
    // both take the hitDamage of 7, which leaves 93.
    const struct {
        const char* tag;
        float distance;
        float expectedHealth;
    } cases[] = {{"Zombie", 1.5f, 97}, {"Zombie", 2.5f, 93}, {"ZombieBoss", 1.5f, 95}, {"ZombieBoss", 2.5f, 93}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.distance));
        PlayScene s;
        auto& zombie = s.addZombie(c.tag, c.distance, /*hitDamage=*/7);
        // The player is set moving so that the stop caused by the hit can be seen.
        s.body->setVelocity({3, 0, 0});
        s.dmg->onTriggerEnter(zombie);
        EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, c.expectedHealth);
        // The label shows whole points and the bar a fraction of 100: 97 health gives "97" and a
        // fill of 0.97.
        EXPECT_EQ(s.healthText->text, std::to_string(static_cast<int>(c.expectedHealth)));
        EXPECT_FLOAT_EQ(s.healthBar->fillAmount(), c.expectedHealth / 100);
        EXPECT_EQ(s.body->velocity(), engine::Vec3::zero());
        EXPECT_EQ(s.flash->color.a, 0.5f);
        EXPECT_EQ(engine::Gamepad::leftMotor(), 100);
        // Either of two groans may be played, so the test accepts both.
        EXPECT_TRUE(s.groan0->isPlaying() || s.groan1->isPlaying());
        EXPECT_EQ(s.countObjects("BloodSplat"), 1);
        EXPECT_EQ(s.countObjects("BloodPrefab"), 1);

        s.runFor(0.12f);  // the flash and the rumble last 0.1 s
        EXPECT_EQ(s.flash->color.a, 0);
        EXPECT_EQ(engine::Gamepad::leftMotor(), 0);
        EXPECT_FLOAT_EQ(s.healthBar->color.r, c.expectedHealth / 100);  // colour follows in the frame tick
        s.runFor(2);
        EXPECT_EQ(s.countObjects("BloodSplat"), 0);  // the spray goes, the pool stays
        EXPECT_EQ(s.countObjects("BloodPrefab"), 1);
    }
}

TEST(DamageHits, TwoZombiesInOneStepAreTwoHits) {
    PlayScene s;
    auto& a = s.addZombie("Zombie", 1.5f);
    auto& b = s.addZombie("Zombie", 1.2f);
    s.dmg->onTriggerEnter(a);
    s.dmg->onTriggerEnter(b);
    // 100 - 3 - 3 = 94: the first hit starts no grace period, and its running flash does not
    // swallow the second.
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 94);
    EXPECT_EQ(s.countObjects("BloodPrefab"), 2);
}

TEST(DamageHits, DeadFarOrLateZombiesOnlyStopThePlayer) {
    // Each case spoils one condition and keeps the rest good, so a hit that gets through points to
    // the one check that failed. The tag and the 1.5 m would otherwise cost 3 health.
    const struct {
        const char* why;
        bool zombieDead;
        float distanceToPlayer;
        bool playerDead;
    } cases[] = {{"zombie dead", true, 1, false}, {"out of reach", false, 5, false}, {"player dead", false, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PlayScene s;
        // The second argument stays at 1.5 in every case; it is the last one that puts a zombie
        // out of reach.
        auto& zombie = s.addZombie("Zombie", 1.5f, 7, c.distanceToPlayer);
        zombie.gameObject().get<Arcade::ZombieDie>()->Dead = c.zombieDead;
        s.dmg->PlayerIsDead = c.playerDead;
        s.body->setVelocity({3, 0, 0});
        s.dmg->onTriggerEnter(zombie);
        // The stop does not depend on the hit being counted: it happens in all three cases, while
        // health, flash and blood stay untouched.
        EXPECT_EQ(s.body->velocity(), engine::Vec3::zero());
        EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 100);
        EXPECT_EQ(s.flash->color.a, 0);
        EXPECT_EQ(s.countObjects("BloodPrefab"), 0);
    }
}

TEST(DamageHits, TheHitThatFinishesThePlayerNoLongerPushesTheBody) {
    PlayScene s;
    auto& zombie = s.addZombie("Zombie", 1.5f);
    // A close Zombie takes 3, so this hit brings health to exactly 0. From then on the player's
    // box and the zombie's collider ignore each other.
    s.dmg->CurrentHealth = 3;
    s.dmg->onTriggerEnter(zombie);
    EXPECT_TRUE(engine::Physics::getIgnoreCollision(*s.box, zombie));
}

// --- health packs ---------------------------------------------------------------------------------------

TEST(DamageHealthPack, HealsUpToFullAndIsLeftInPlaceAtFullHealth) {
    PlayScene s;
    auto& pack = s.addHealthPack(25);
    // 90 + 25 would be 115; health stops at 100 and the pack is used up all the same.
    s.dmg->CurrentHealth = 90;
    s.dmg->onTriggerEnter(pack);
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 100);
    EXPECT_FALSE(pack.gameObject().activeSelf());
    EXPECT_TRUE(s.healthSound->isPlaying());
    EXPECT_EQ(s.healthText->text, "100");

    // A new scene starts at full health, where the pack must stay active and silent so that it can
    // be used later.
    PlayScene full;
    auto& untouched = full.addHealthPack(25);
    full.dmg->onTriggerEnter(untouched);
    EXPECT_TRUE(untouched.gameObject().activeSelf());
    EXPECT_FALSE(full.healthSound->isPlaying());
}

// --- death ------------------------------------------------------------------------------------------------

TEST(DamageDeath, HalfAHealthPointIsDeathInSlowMotionWithTheBodyFilmedFromAbove) {
    PlayScene s;
    const int diedBefore = Arcade::Damage::timesDied;
    // Away from the origin, so that the camera check proves it follows the player: 5 m above (4,
    // 0, -2) is (4, 5, -2).
    s.player->transform().setPosition({4, 0, -2});
    // Death does not wait for zero: half a point is enough, and health, label and bar are then all
    // set to 0.
    s.dmg->CurrentHealth = 0.5f;
    s.step();
    EXPECT_TRUE(s.dmg->PlayerIsDead);
    EXPECT_EQ(s.dmg->CurrentHealth, 0);
    EXPECT_EQ(s.healthText->text, "0");
    EXPECT_EQ(s.healthBar->fillAmount(), 0);
    EXPECT_EQ(engine::time().timeScale, 0.3f);
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore + 1);
    EXPECT_TRUE(s.dieSound->isPlaying());
    EXPECT_TRUE(s.endGamePanel->activeSelf());
    EXPECT_TRUE(s.darkSouls->activeSelf());
    EXPECT_FALSE(s.gamePanel->activeSelf());
    EXPECT_TRUE(s.rig->activeSelf());
    EXPECT_FALSE(s.hands->activeSelf());
    EXPECT_TRUE(s.rigAnimator->getBool("Death_b"));
    EXPECT_TRUE(s.body->isKinematic());
    EXPECT_FALSE(s.movement->enabled());
    EXPECT_FALSE(s.maxXPText->activeSelf());
    EXPECT_FALSE(s.weaponSlots->activeSelf());
    EXPECT_TRUE(s.freeCamera->activeSelf());
    EXPECT_EQ(s.freeCamera->transform().position(), engine::Vec3(4, 5, -2));

    // Brackets the end of the slow motion: still 0.3 after 2.2 s, back to 1 by 2.4 s. The count
    // and the sound are read again afterwards because the frames in between must not repeat the
    // death.
    s.runFor(2.2f);
    EXPECT_EQ(engine::time().timeScale, 0.3f);
    s.runFor(0.2f);
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore + 1);
    EXPECT_EQ(engine::AudioSystem::get().timesStarted(s.dieSound->clip->name()), 1);
    s.step();
    EXPECT_FALSE(s.xpBarObject->activeSelf());
}

TEST(DamageDeath, RestartButtonAppearsOneSecondOfGameTimeAfterDeath) {
    PlayScene s;
    s.dmg->CurrentHealth = 0;
    s.step();
    const float diedAt = engine::time().time();
    // The loop stops at 0.97 so that a frame stepping over the one-second mark is not mistaken for
    // an early button.
    while (engine::time().time() - diedAt < 0.97f) {
        ASSERT_FALSE(s.restart->activeSelf()) << engine::time().time() - diedAt;
        s.step();
    }
    s.runFor(0.1f);
    EXPECT_TRUE(s.restart->activeSelf());
}

TEST(DamageDeath, AHitBetweenZeroHealthAndTheNextTickCountsTheDeathOnce) {
    PlayScene s;
    const int diedBefore = Arcade::Damage::timesDied;
    auto& first = s.addZombie("Zombie", 1.5f);
    auto& second = s.addZombie("Zombie", 1.5f);
    // One close hit of 3 empties this, but the player is marked dead only by a later frame. The
    // second hit falls into that gap.
    s.dmg->CurrentHealth = 3;
    s.dmg->onTriggerEnter(first);  // groans, then health 0
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore);
    s.dmg->onTriggerEnter(second);  // the player is not marked dead yet: this one plays the death
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore + 1);
    // The flag is already up when the frames below mark the player dead; through all 30 of them
    // the count and the sound stay at one.
    EXPECT_TRUE(s.dmg->Played);
    EXPECT_TRUE(s.dieSound->isPlaying());
    s.step(30);
    EXPECT_TRUE(s.dmg->PlayerIsDead);
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore + 1);
    EXPECT_EQ(engine::AudioSystem::get().timesStarted(s.dieSound->clip->name()), 1) << "the death entry plays nothing more";
}

/// Drops the player's health from a sequence, which resumes after every frame tick.
struct LateBlast : engine::Behaviour {
    engine::Ref<Arcade::Damage> target;
    void onStart() override { start("Blast", Blast()); }
    engine::Sequence Blast() {
        // Gives up the rest of this frame, so the loss lands after a frame tick and not inside
        // onStart.
        co_await nextFrame();
        // The target may be gone by the time the sequence resumes. Taking 150 from 100 leaves -50,
        // so death must also work from below zero.
        if (auto* d = target.get()) d->CurrentHealth -= 150;
    }
};

TEST(DamageDeath, HealthLostAfterTheFrameTickStillDiesWithSoundCountAndSlowMotion) {
    PlayScene s;
    const int diedBefore = Arcade::Damage::timesDied;
    // The kill count has to reach the stored best score too, which shows that this late death does
    // all that an ordinary one does.
    s.gm->KillCount = 4;
    engine::world().create("Barrel").add<LateBlast>().target = s.dmg;
    s.step(2);
    EXPECT_TRUE(s.dmg->PlayerIsDead);
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore + 1);
    EXPECT_TRUE(s.dieSound->isPlaying());
    EXPECT_EQ(engine::time().timeScale, 0.3f);
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 4);
}

// --- best score ------------------------------------------------------------------------------------------------

TEST(DamageBestScore, WrittenOnACountedHitAndAtDeathOnlyWhenTheRunBeatsIt) {
    PlayScene s({}, 10);
    // Two hits of 1 cost 2 health in all, so the player is still alive when the first write is
    // checked.
    auto& zombie = s.addZombie("Zombie", 2.5f, 1);
    s.gm->KillCount = 10;
    s.dmg->onTriggerEnter(zombie);
    EXPECT_EQ(s.prefs->writes, 0);  // an equal count is not a new best
    s.gm->KillCount = 11;
    // 11 beats the stored 10, so this hit writes once; the equal count before it wrote nothing.
    s.dmg->onTriggerEnter(zombie);
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 11);
    EXPECT_EQ(s.prefs->writes, 1);
    EXPECT_FALSE(s.dmg->PlayerIsDead);

    // Raised before the step, as the death in that step compares the count with the best, now 11.
    s.gm->KillCount = 15;
    s.dmg->CurrentHealth = 0;
    s.step();
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 15);
}

// --- without a manager ---------------------------------------------------------------------------------------

TEST(DamageWithoutManager, SaysSoAndZombieHitsOnlyFlash) {
    // The capture opens before the scene is built, because the message is logged while the scene
    // is being set up.
    engine::LogCapture log;
    PlayScene s({.withManager = false});
    EXPECT_TRUE(log.contains("no game manager in this scene"));
    const int diedBefore = Arcade::Damage::timesDied;
    auto& zombie = s.addZombie("Zombie", 1.5f);
    s.dmg->onTriggerEnter(zombie);
    EXPECT_EQ(s.flash->color.a, 0.5f);
    // The flash comes without a manager, but the hit costs no health and leaves no blood.
    EXPECT_FLOAT_EQ(s.dmg->CurrentHealth, 100);
    EXPECT_EQ(s.countObjects("BloodPrefab"), 0);

    s.dmg->CurrentHealth = 0;  // a blast still kills, without sound or count
    s.step();
    EXPECT_TRUE(s.dmg->PlayerIsDead);
    EXPECT_FALSE(s.dieSound->isPlaying());
    EXPECT_EQ(Arcade::Damage::timesDied, diedBefore);
}

// --- Campaign form ------------------------------------------------------------------------------------------

TEST(CampaignDamage, DiesOnceIntoItsOwnLabelAndKeepsNoBestScore) {
    PlayScene s({.campaign = true}, 3);
    // The word set here ends the label, which reads "You died".
    s.cdmg->end = "died";
    s.cgm->KillCount = 9;
    s.cdmg->CurrentHealth = 0;
    // Health stays at 0 for all twenty frames, yet the death is counted once. Nine kills would
    // beat the stored 3, and the best score still keeps its old value.
    s.step(20);
    EXPECT_TRUE(s.cdmg->PlayerIsDead);
    EXPECT_EQ(s.cdmg->timesDied, 1);
    EXPECT_TRUE(s.cdmg->dieFunctionCalled);
    EXPECT_EQ(s.diedLabel->text, "You died");
    EXPECT_TRUE(s.dieSound->isPlaying());
    EXPECT_FALSE(s.weaponSlots->activeSelf());
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 3);
}

}  // namespace
