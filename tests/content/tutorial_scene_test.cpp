// The tutorial scene as the game ships it, played through its own controls:
// the on-screen key "E" that continues, the zombies that come through the
// gate at the lessons' pace, the weapon spot that the end of the tutorial
// switches on, and the pause, belt and health that read the tutorial's own
// manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/belt_content.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "modes/damage.h"
#include "modes/manager_game_tutorial.h"
#include "modes/pref_keys.h"
#include "weapons/grenade_throw.h"
#include "weapons/gun_inventory.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_spawner.h"
#include "zombies/zombie_die.h"

namespace {

constexpr float kFrame = 0.02f;

class ShippedTutorial : public ::testing::Test {
protected:
    void SetUp() override {
        savedDeaths_ = Arcade::Damage::timesDied;
        content::registerContent(eng);
        engine::prefs().setInt(modes::keys::FirstRunDone, 1);
        ASSERT_TRUE(eng.world().load(modes::scenes::Tutorial.index));
        eng.run(3, kFrame);
        gm = eng.world().findFirst<Arcade::ManagerGameTutorial>();
        gi = eng.world().findFirst<Arcade::GunInventory>();
        wm = eng.world().findFirst<Arcade::WeaponManager>();
        dmg = eng.world().findFirst<Arcade::Damage>();
        ASSERT_TRUE(gm && gi && wm && dmg);
    }
    void TearDown() override { Arcade::Damage::timesDied = savedDeaths_; }

    void step(int frames = 1) { eng.run(frames, kFrame); }
    void runFor(float seconds) { eng.runFor(seconds, kFrame); }
    /// A finger on the on-screen key "E", as a player continues.
    void touchE() {
        engine::GameObject* key = eng.world().find("ContinueKey");
        ASSERT_NE(key, nullptr) << "the on-screen key is not shown";
        ASSERT_TRUE(engine::EventSystem::current()->click(*key));
        step();
    }
    /// Kills counted as the zombies count them, with the lesson answered after each.
    void killAndContinue(int n) {
        for (int i = 0; i < n; ++i) {
            ++gm->KillCount;
            step();
            if (engine::time().timeScale == 0) touchE();
        }
    }
    std::vector<zombies::ZombieDie<modes::ArcadeMode>*> zombiesUp() {
        std::vector<zombies::ZombieDie<modes::ArcadeMode>*> out;
        for (engine::GameObject* z : eng.world().findAllWithTag("Zombie"))
            if (auto* d = z->get<zombies::ZombieDie<modes::ArcadeMode>>(); d && !d->Dead) out.push_back(d);
        return out;
    }

    engine::LogCapture logs;
    engine::Engine eng;
    Arcade::ManagerGameTutorial* gm = nullptr;
    Arcade::GunInventory* gi = nullptr;
    Arcade::WeaponManager* wm = nullptr;
    Arcade::Damage* dmg = nullptr;

private:
    int savedDeaths_ = 0;
};

TEST_F(ShippedTutorial, TheOnScreenKeyContinuesTheFrozenStartAndEachLesson) {
    EXPECT_EQ(engine::time().timeScale, 0);
    touchE();
    EXPECT_EQ(engine::time().timeScale, 1);
    ++gm->KillCount;
    step();
    ASSERT_EQ(engine::time().timeScale, 0);
    ASSERT_TRUE(gm->XPTutorial->activeSelf());
    touchE();
    EXPECT_FALSE(gm->XPTutorial->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 1);
}

TEST_F(ShippedTutorial, ZombiesComeThroughTheGateOneAtATimeUntilTheLessonsAreDone) {
    runFor(5);
    EXPECT_TRUE(zombiesUp().empty()) << "nothing comes while the start stands frozen";
    touchE();
    runFor(8);
    auto up = zombiesUp();
    ASSERT_EQ(up.size(), 1u);
    // It comes down the lane towards the player.
    const float before = engine::distance(up[0]->transform().position(), dmg->transform().position());
    runFor(2);
    EXPECT_LT(engine::distance(up[0]->transform().position(), dmg->transform().position()), before - 2);

    up[0]->HP = -1;  // shot down: the kill counts and the next one follows
    step(2);
    EXPECT_EQ(gm->KillCount, 1);
    touchE();
    runFor(3);
    EXPECT_EQ(zombiesUp().size(), 1u);

    killAndContinue(3);  // the tutorial complete: several at once
    runFor(8);
    EXPECT_EQ(zombiesUp().size(), 3u);
}

TEST_F(ShippedTutorial, CompletingItPutsTheNewWeaponOutUnderTheLocatorAndUnlocksTheRifle) {
    auto* spot = eng.world().findFirst<WeaponSpawnTutorial>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(gm->weaponSpawner.get(), spot);
    ASSERT_NE(spot->gun.get(), nullptr);
    EXPECT_FALSE(spot->gun->activeSelf()) << "the placed pickup stays hidden";
    ASSERT_EQ(gi->Guns.size(), 1u);
    EXPECT_EQ(wm->HandGunName, gi->Guns[0]->name) << "the tutorial starts with the handgun";
    touchE();
    killAndContinue(3);
    runFor(2);
    EXPECT_EQ(spot->go.get(), nullptr) << "no pickup before the tutorial is complete";

    killAndContinue(1);
    step(3);
    engine::GameObject* pickup = spot->go.get();
    ASSERT_NE(pickup, nullptr);
    EXPECT_TRUE(pickup->activeInHierarchy());
    EXPECT_TRUE(pickup->compareTag("Guns"));
    EXPECT_EQ(pickup->name, content::pickupName(content::kFlamethrowerTemplate));
    EXPECT_TRUE(gm->locator->activeInHierarchy());
    EXPECT_EQ(pickup->transform().parent(), gm->locator->transform().parent()) << "on the locator's spot";
    ASSERT_EQ(gi->Guns.size(), 2u);
    EXPECT_EQ(gi->Guns[1]->name, content::kAssaultRifleTemplate);

    killAndContinue(4);  // a second completion puts out no second pickup
    step(3);
    EXPECT_EQ(spot->go.get(), pickup);
}

// The tutorial's belt grows once, at level 200; the levels that add the
// third and fourth weapons in Arcade add nothing here.
TEST_F(ShippedTutorial, OnlyLevelTwoHundredAddsASlot) {
    touchE();
    struct Case {
        int32_t level;
        size_t slots;
    };
    for (Case c : {Case{300, 1}, Case{400, 1}, Case{200, 2}, Case{300, 2}, Case{400, 2}}) {
        gm->MaxXP = c.level;
        step(3);
        EXPECT_EQ(gi->Guns.size(), c.slots) << "at level " << c.level;
    }
}

// An ammo box brings the grenades back to three here too, but the label and
// the icon keep what they showed.
TEST_F(ShippedTutorial, AnAmmoBoxRefillsTheGrenadesWithoutTouchingTheirLabelOrIcon) {
    auto* thrower = eng.world().findFirst<Arcade::GrenadeThrow>();
    ASSERT_TRUE(thrower && thrower->grenadesAvailable && thrower->icon);
    touchE();  // past the frozen start
    thrower->maxAmmo = 0;
    thrower->grenadesAvailable->text = "0";
    thrower->icon->color = thrower->empty;
    eng.world().clone("AmmoBox", dmg->transform().position());
    step(5);
    EXPECT_EQ(thrower->maxAmmo, 3);
    EXPECT_EQ(thrower->grenadesAvailable->text, "0");
    EXPECT_EQ(thrower->icon->color, thrower->empty);
}

TEST_F(ShippedTutorial, ThePickupSpotByTheStartPutsOutOneAmmoBoxThatStays) {
    engine::GameObject* spotObject = eng.world().find("AmmoSpawner");
    ASSERT_NE(spotObject, nullptr);
    auto* spawner = spotObject->get<Arcade::WeaponSpawner>();
    ASSERT_NE(spawner, nullptr);
    touchE();
    step(2);
    engine::GameObject* box = spawner->go.get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->compareTag("AmmoBox"));
    runFor(15 + 5);  // past the life a pickup has in Arcade
    EXPECT_EQ(spawner->go.get(), box) << "in the tutorial nothing takes it away, and no second one comes";
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_EQ(spotObject->transform().childCount(), 2u);
}

TEST_F(ShippedTutorial, ItsMenuStopsTheBeltAndTheWeapon) {
    touchE();
    killAndContinue(4);
    step(30);
    ASSERT_EQ(gi->Guns.size(), 2u);
    engine::Input::script().tap("touch.key:Alpha1");
    step(2);
    ASSERT_EQ(gi->CurrentWeaponIndex, 0);
    engine::Input::script().tap("touch.button:Cancel");
    step();
    ASSERT_TRUE(gm->isPause);
    ArmControllerScript& pistol = *gi->Bullets[0];
    const int32_t rounds = pistol.currentAmmo;
    engine::Input::script().tap("touch.key:Alpha2");
    engine::Input::script().tap("touch.mouse:0");
    step(5);
    EXPECT_EQ(gi->CurrentWeaponIndex, 0);
    EXPECT_EQ(pistol.currentAmmo, rounds);
    engine::Input::script().tap("touch.button:Cancel");
    step();
    engine::Input::script().tap("touch.key:Alpha2");
    step(2);
    EXPECT_EQ(gi->CurrentWeaponIndex, 1);
}

TEST_F(ShippedTutorial, AZombieThatReachesThePlayerHurtsAndTheTutorialsKillsAreKeptAsTheBest) {
    touchE();
    // Counted kills without the lessons' freeze, then the player stands and lets one come.
    gm->KillCount = gm->OldKillCount = 5;
    runFor(25);
    EXPECT_LT(dmg->CurrentHealth, dmg->MaxHealth);
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 5);
    EXPECT_FALSE(logs.contains("no game manager in this scene"));
}

}  // namespace
