// The weapon belt in the shipped play scenes: switching by keys, d-pad and
// wheel, the unlocks by experience level, refills on ammo boxes and pickups,
// swaps, and the pickup spots.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "content/belt_content.h"
#include "content/content.h"
#include "content/debris_templates.h"
#include "content/emitter_templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/manager_game.h"
#include "modes/scene_table.h"
#include "weapons/bullet_emitter.h"
#include "weapons/grenade_throw.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_spawner.h"
#include "zombies/zombie_die.h"
#include "zombies/navigation.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class Belt : public ::testing::Test {
protected:
    void load(const modes::SceneEntry& scene = modes::scenes::GameScene) {
        if (!registered_) content::registerContent(eng);
        registered_ = true;
        ASSERT_TRUE(eng.world().load(scene.index));
        eng.run(2, kFrame);
        engine::Input::script().tap("key:Space");  // past the help overlay
        eng.run(3, kFrame);
        ASSERT_EQ(engine::time().timeScale, 1.0f);
        gi = eng.world().findFirst<Arcade::GunInventory>();
        wm = eng.world().findFirst<Arcade::WeaponManager>();
        gm = eng.world().findFirst<Arcade::ManagerGame>();
        ASSERT_NE(gi, nullptr);
        ASSERT_NE(wm, nullptr);
    }
    void step(int frames = 1) { eng.run(frames, kFrame); }
    void tap(const std::string& control) {
        engine::Input::script().tap(control);
        step(2);
    }
    void axis(const std::string& control, float v) {
        engine::Input::script().set(control, v);
        step();
        engine::Input::script().set(control, 0);
        step();
    }
    /// The belt weapon whose object is out, -1 for none, -2 for more than one.
    int activeSlot() const {
        int found = -1;
        for (size_t i = 0; i < gi->Guns.size(); ++i)
            if (gi->Guns[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    ArmControllerScript& arms(size_t slot) { return *gi->Bullets.at(slot); }
    /// What the HUD label called `name` says.
    std::string hud(const char* name) {
        engine::GameObject* o = eng.world().find(name);
        engine::Text* t = o ? o->get<engine::Text>() : nullptr;
        return t ? t->text : "(no label " + std::string(name) + ")";
    }
    /// The weapon's model is drawn: its renderer is on and its object out.
    static bool drawn(const engine::GameObject& weapon) {
        const auto* model = weapon.getInChildren<engine::SkinnedMeshRenderer>(true);
        return model && model->isActiveAndEnabled();
    }
    BulletEmitter& miniGun() { return *gi->Minigun->get<BulletEmitter>(); }
    /// The live objects named `name` (those not yet on their way out).
    std::vector<engine::GameObject*> live(const char* name) {
        std::vector<engine::GameObject*> out;
        for (auto* o : eng.world().allObjects())
            if (o->name == name && !o->destroyPending()) out.push_back(o);
        return out;
    }
    void levelUp(int32_t xp) {
        gm->MaxXP = xp;
        step(2);
    }

    engine::LogCapture logs;
    engine::Engine eng;
    bool registered_ = false;
    Arcade::GunInventory* gi = nullptr;
    Arcade::WeaponManager* wm = nullptr;
    Arcade::ManagerGame* gm = nullptr;
};

// Levels 200, 300 and 400 take the belt from one weapon to four. A new weapon goes to the back of
// the list and comes to hand at once, and 500 adds nothing more.
TEST_F(Belt, LevelsTwoThreeAndFourHundredEachAddTheirBaseWeaponAndSelectIt) {
    load();
    ASSERT_EQ(gi->Guns.size(), 1u);
    EXPECT_EQ(gi->Guns[0]->name, content::kAssaultRifleTemplate);
    EXPECT_FALSE(wm->GunSlots[1]->activeSelf());  // the HUD shows one slot
    const char* expected[] = {content::kPistolTemplate, content::kShotgunTemplate, content::kKnifeTemplate};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        levelUp(200 + 100 * i);
        // On pass i the belt holds i + 2 weapons and the new one is in slot i + 1. At level 300,
        // for example, there are three weapons and the shotgun is in slot 2.
        ASSERT_EQ(gi->Guns.size(), static_cast<size_t>(i + 2));
        EXPECT_EQ(gi->Guns.back()->name, expected[i]);
        EXPECT_EQ(activeSlot(), i + 1);
        EXPECT_TRUE(wm->GunSlots[i + 1]->activeSelf());
        EXPECT_EQ(wm->GunSlots[i + 1]->get<engine::Image>()->sprite, std::string("icon_") + expected[i]);
        step(30);  // the level stays: nothing is added twice
        EXPECT_EQ(gi->Guns.size(), static_cast<size_t>(i + 2));
    }
    levelUp(500);
    EXPECT_EQ(gi->Guns.size(), 4u);
}

TEST_F(Belt, AnUnlockDuringAReloadAddsTheSlotButLeavesTheWeaponInHand) {
    load();
    // Clearing this flag by hand stands in for the reload, so the test does not depend on the
    // reload's timing.
    arms(0).takeInput = false;  // as in the middle of a magazine reload
    levelUp(200);
    ASSERT_EQ(gi->Guns.size(), 2u);
    EXPECT_EQ(activeSlot(), 0);
    // The index already points at the new slot while the old weapon is still out, so the index and
    // the weapon in hand can differ for a while.
    EXPECT_EQ(gi->WeaponIndex, 1);
}

TEST_F(Belt, KeysDpadAndWheelSwitchWithinTheBelt) {
    load();
    // The key names count from 1 and the slots from 0, so Alpha2 asks for slot 1.
    tap("touch.key:Alpha2");  // one slot: no second weapon to take
    EXPECT_EQ(activeSlot(), 0);
    levelUp(200);
    ASSERT_EQ(activeSlot(), 1);
    tap("touch.key:Alpha3");  // beyond a two-slot belt
    EXPECT_EQ(activeSlot(), 1);
    tap("touch.key:Alpha1");
    EXPECT_EQ(activeSlot(), 0);
    axis("axis:DY", 1);
    EXPECT_EQ(activeSlot(), 1);
    axis("axis:DX", 1);
    EXPECT_EQ(activeSlot(), 0);
    // A negative wheel value moves towards later slots and a positive one towards earlier slots.
    axis("axis:Mouse ScrollWheel", -1);
    EXPECT_EQ(activeSlot(), 1);
    axis("axis:Mouse ScrollWheel", -1);  // stops at the last slot
    EXPECT_EQ(activeSlot(), 1);
    // The index is checked as well as the weapon. Had it run on to 2, the next turn back would
    // only bring it to 1 and seem to do nothing.
    EXPECT_EQ(gi->WeaponIndex, 1);
    axis("axis:Mouse ScrollWheel", 1);
    axis("axis:Mouse ScrollWheel", 1);  // and at the first
    EXPECT_EQ(activeSlot(), 0);
    EXPECT_EQ(gi->WeaponIndex, 0);
}

// A reload in progress holds the weapon in hand whatever asks for another,
// and the same asks switch once it is done.
TEST_F(Belt, NoKeyDpadOrWheelSwitchesInTheMiddleOfAReload) {
    load();
    levelUp(200);
    tap("touch.key:Alpha1");
    ASSERT_EQ(activeSlot(), 0);
    const std::function<void()> asks[] = {
        [&] { tap("touch.key:Alpha2"); },
        [&] { axis("axis:DY", 1); },
        [&] { axis("axis:Mouse ScrollWheel", -1); },
    };
    for (size_t i = 0; i < std::size(asks); ++i) {
        SCOPED_TRACE(i);
        ArmControllerScript& rifle = arms(0);
        rifle.Shoot();
        step(30);
        tap("touch.button:Reload");
        step(10);
        ASSERT_TRUE(rifle.noSwitch) << "the arms are in their reload";
        asks[i]();
        EXPECT_EQ(activeSlot(), 0);
        for (int f = 0; f < 600 && rifle.isReloading; ++f) step();
        ASSERT_FALSE(rifle.isReloading);
        step(5);
        asks[i]();
        EXPECT_EQ(activeSlot(), 1);
        tap("touch.key:Alpha1");
        ASSERT_EQ(activeSlot(), 0);
        step(60);  // the rifle is drawn again
    }
}

// The same key that did nothing during the pause works once it ends, so the pause is what held the
// switch back.
TEST_F(Belt, NothingSwitchesWhileTheGameIsPaused) {
    load();
    levelUp(200);
    tap("touch.key:Alpha1");
    ASSERT_EQ(activeSlot(), 0);
    gm->isPause = true;
    tap("touch.key:Alpha2");
    axis("axis:Mouse ScrollWheel", -1);
    EXPECT_EQ(activeSlot(), 0);
    gm->isPause = false;
    tap("touch.key:Alpha2");
    EXPECT_EQ(activeSlot(), 1);
}

TEST_F(Belt, IconsShowEmptyExactlyWhenBothCountsAreZero) {
    load();
    levelUp(200);
    engine::Image* icon = gi->GunIcons[0].get();
    // Being empty outranks being selected: 0/0 shows the empty colour even in hand, while a single
    // count above zero is enough to avoid it.
    struct Case {
        int32_t loaded, reserve;
        bool selected;
        engine::Color colour;
    } cases[] = {{0, 0, false, gi->empty}, {0, 5, false, gi->inactive}, {3, 0, false, gi->inactive},
                 {3, 0, true, gi->active}, {0, 0, true, gi->empty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loaded << "/" << c.reserve << (c.selected ? " selected" : ""));
        // The icon watched is always that of slot 0, so selecting slot 1 is how it becomes
        // unselected.
        tap(c.selected ? "touch.key:Alpha1" : "touch.key:Alpha2");
        // The counts are written after the tap, because the tap runs frames in which the weapon
        // could change them.
        arms(0).currentAmmo = c.loaded;
        arms(0).MaxAmmo = c.reserve;
        gi->tick();  // the counts as the icons read them, before the weapon's own frame
        EXPECT_EQ(icon->color, c.colour);
    }
}

// The reserve fills to 180 for the rifle and to 60 when it is marked heavy. The 0/40 row shows an
// ordinary weapon with reserve left being passed over, even with an empty magazine.
TEST_F(Belt, ARefillTopsUpTheReserveAndReloadsOnlyAnEmptyWeapon) {
    load();
    ArmControllerScript& rifle = arms(0);
    ASSERT_EQ(rifle.ShootSettings.ammo, 30);
    struct Case {
        // At 0/0 the ordinary weapon gets 30 rounds loaded and still has the full 180 in reserve,
        // so the magazine is not taken out of the refill. The heavy one stays unloaded at 0/60.
        int32_t loaded, reserve;
        bool heavy;
        int32_t wantLoaded, wantReserve;
    } cases[] = {{12, 0, false, 12, 180}, {0, 0, false, 30, 180}, {0, 40, false, 0, 40}, {12, 7, true, 12, 60},
                 {0, 0, true, 0, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loaded << "/" << c.reserve << (c.heavy ? " heavy" : ""));
        rifle.currentAmmo = c.loaded;
        rifle.MaxAmmo = c.reserve;
        rifle.heavyWeapons = c.heavy;
        // Input starts blocked, so the check below can tell that the refill's reload gave it back.
        rifle.takeInput = false;
        gi->RefreshAmmo();
        EXPECT_EQ(rifle.currentAmmo, c.wantLoaded);
        EXPECT_EQ(rifle.MaxAmmo, c.wantReserve);
        if (c.wantLoaded != c.loaded) {
            EXPECT_TRUE(rifle.takeInput);
        }
    }
}

TEST_F(Belt, StandingOnAnAmmoBoxRefillsAndTheNoticeHidesTwoSecondsAfterLeaving) {
    load();
    arms(0).currentAmmo = 5;
    arms(0).MaxAmmo = 0;
    // The box is cloned at the belt's own position, so the player is standing on it without having
    // to walk there.
    engine::GameObject* box = eng.world().clone(content::kAmmoBoxTemplate, gi->transform().position());
    ASSERT_NE(box, nullptr);
    step(10);
    EXPECT_EQ(arms(0).MaxAmmo, 180);
    EXPECT_TRUE(wm->activate);
    ASSERT_TRUE(gi->ammoUpdated);
    EXPECT_TRUE(gi->ammoUpdated->activeSelf());
    // Destroying the box stands in for walking away from it.
    eng.world().destroy(*box);
    // 60 frames are one second after leaving, when the notice must still show. The next 90 bring
    // it to 2.5 seconds, past the two it should last.
    step(60);
    EXPECT_TRUE(gi->ammoUpdated->activeSelf());
    step(90);
    EXPECT_FALSE(gi->ammoUpdated->activeSelf());
}

// The swap replaces the pistol in the selected slot, so the belt keeps its size of two and the
// rifle in slot 0 is untouched.
TEST_F(Belt, SwappingAPickupPutsItsWeaponInTheCurrentSlotWithAFullMagazine) {
    load();
    levelUp(200);  // the pistol in slot 2, selected
    const std::string name = content::pickupName(content::kFlamethrowerTemplate);
    engine::GameObject* flamer = nullptr;  // in the catalogue, inactive
    for (const auto& g : wm->Guns)
        if (g->name == name) flamer = g.get();
    ASSERT_NE(flamer, nullptr);
    auto* flamerArms = flamer->get<ArmControllerScript>();
    // An empty magazine makes the fill visible: a full count after the swap can only have come
    // from the swap or the refill on the way to it.
    flamerArms->currentAmmo = 0;
    flamerArms->MaxAmmo = 77;
    eng.world().clone(name, gi->transform().position());
    step(10);
    EXPECT_TRUE(wm->WeaponPick->activeSelf());  // the prompt: the belt lacks this weapon
    EXPECT_EQ(wm->OnScreenSprite->sprite, "icon_Flamethrower");
    flamerArms->MaxAmmo = 77;  // the standing refilled it; the reserve as it is now stays
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    ASSERT_EQ(gi->Guns.size(), 2u);
    // The belt takes the catalogue's own object and not a copy, so the pointers must be equal. The
    // weapon's controller must also land at the same place in the parallel list.
    EXPECT_EQ(gi->Guns[1].get(), flamer);
    EXPECT_EQ(gi->Guns[0]->name, content::kAssaultRifleTemplate);
    EXPECT_EQ(activeSlot(), 1);
    EXPECT_EQ(flamerArms->currentAmmo, flamerArms->ShootSettings.ammo);
    EXPECT_EQ(wm->GunSlots[1]->get<engine::Image>()->sprite, "icon_Flamethrower");
    EXPECT_EQ(gi->Bullets[1].get(), flamerArms);
    // The belt now holds it: no prompt, and a second swap changes nothing.
    step(5);
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    EXPECT_EQ(gi->Guns.size(), 2u);
    EXPECT_EQ(gi->Guns[1].get(), flamer);
}

// At 120 frames a second most frames run no physics step, where standing on
// the pickup is seen: a tap in any of them still takes the weapon.
TEST_F(Belt, ASwapTapOnAPickupTakesTheWeaponInWhicheverFrameItLandsAtAHundredAndTwentyFps) {
    const std::string name = content::pickupName(content::kFlamethrowerTemplate);
    for (int phase = 0; phase < 5; ++phase) {
        SCOPED_TRACE(phase);
        load();
        eng.world().clone(name, gi->transform().position());
        eng.run(10 + phase, 1.0f / 120);
        ASSERT_TRUE(wm->WeaponPick->activeSelf());
        engine::Input::script().tap("touch.button:Swap");
        eng.run(6, 1.0f / 120);
        EXPECT_EQ(gi->Guns[0]->name, name);
        EXPECT_TRUE(drawn(*gi->Guns[0]));
    }
}

// Standing on a flamethrower: no swap while the weapon in hand reloads, and
// none once the belt holds a flamethrower, whichever slot is out.
TEST_F(Belt, ASwapIsRefusedDuringAReloadAndForAWeaponTheBeltHolds) {
    load();
    levelUp(200);  // rifle and pistol, the pistol out
    tap("touch.key:Alpha1");
    ASSERT_EQ(activeSlot(), 0);
    const std::string name = content::pickupName(content::kFlamethrowerTemplate);
    eng.world().clone(name, gi->transform().position());
    step(5);
    ArmControllerScript& rifle = arms(0);
    rifle.Shoot();
    step(30);
    tap("touch.button:Reload");
    step(5);
    ASSERT_TRUE(rifle.isReloading);
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    EXPECT_EQ(gi->Guns[0]->name, content::kAssaultRifleTemplate) << "refused in the middle of a reload";
    for (int f = 0; f < 600 && rifle.isReloading; ++f) step();
    step(5);

    tap("touch.key:Alpha2");
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    ASSERT_EQ(gi->Guns[1]->name, name) << "the pistol's slot now holds the flamethrower";
    tap("touch.key:Alpha1");
    ASSERT_EQ(activeSlot(), 0);
    step(5);
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    EXPECT_EQ(gi->Guns[0]->name, content::kAssaultRifleTemplate) << "no second flamethrower";
    EXPECT_EQ(gi->Guns[1]->name, name);
    EXPECT_EQ(activeSlot(), 0);
}

// Keys and d-pad for a slot beyond the belt are ignored outright: they leave
// no choice behind for the wheel to step back from.
TEST_F(Belt, ASlotBeyondTheBeltIsNotChosen) {
    load();
    levelUp(200);
    for (const char* ask : {"touch.key:Alpha3", "touch.key:Alpha4", "axis:DX", "axis:DY"}) {
        SCOPED_TRACE(ask);
        tap("touch.key:Alpha1");
        ASSERT_EQ(activeSlot(), 0);
        if (std::string_view(ask).starts_with("axis")) axis(ask, -1);  // left and down: slots 3 and 4
        else tap(ask);
        EXPECT_EQ(activeSlot(), 0);
        axis("axis:Mouse ScrollWheel", 1);
        EXPECT_EQ(activeSlot(), 0);
    }
}

// The swap looks the name up in the catalogue, and a failed lookup must leave the belt as it was.
// Two calls with the same name may log just one line.
TEST_F(Belt, ASwapWithNoCatalogueWeaponOfThatNameLeavesTheBeltAndSaysSoOnce) {
    load();
    wm->WeaponName = "Banana";
    wm->MyWeaponSwap("");
    wm->MyWeaponSwap("");
    EXPECT_EQ(gi->Guns.size(), 1u);
    EXPECT_EQ(gi->Guns[0]->name, content::kAssaultRifleTemplate);
    int said = 0;
    for (const std::string& line : logs.lines()) said += line.find("no catalogue weapon is named \"Banana\"") != std::string::npos;
    EXPECT_EQ(said, 1);
}

TEST_F(Belt, AnEmptyBeltIgnoresTheWheelAndTheKeys) {
    load();
    // The four lists run in parallel, one entry per slot, so they are emptied together.
    gi->Guns.clear();
    gi->Bullets.clear();
    gi->GunIcons.clear();
    gi->GU.clear();
    axis("axis:Mouse ScrollWheel", -1);
    tap("touch.key:Alpha1");
    // With no slots there is no last one to stop at, and the index must stay at 0 and not go
    // negative or move on.
    EXPECT_EQ(gi->WeaponIndex, 0);
}

TEST_F(Belt, TheMinigunPickupHandsOutFiveHundredRoundsThatFireAwayAndGiveTheRifleBack) {
    load();
    ASSERT_NE(gi->Minigun.get(), nullptr);
    EXPECT_FALSE(drawn(*gi->Minigun));
    EXPECT_TRUE(drawn(*gi->Guns[0]));
    // A magazine of the emitter's own would hold this many; the belt hands out its full load.
    miniGun().ClipSize = 120;
    eng.world().clone(content::pickupName(content::kMiniGunEmitterTemplate), gi->transform().position());
    step(10);
    EXPECT_TRUE(wm->WeaponPick->activeSelf());
    EXPECT_EQ(wm->OnScreenSprite->sprite, "icon_MiniGunEmitter");
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    ASSERT_TRUE(gi->MiniGunActive);
    EXPECT_TRUE(drawn(*gi->Minigun));
    EXPECT_FALSE(drawn(*gi->Guns[0]));
    EXPECT_EQ(hud("AmmoCount"), "500");
    EXPECT_EQ(hud("MaxAmmoCount"), "0");

    // The on-screen fire button: one round a frame, no reserve.
    engine::TouchInput::setMouseButton(0, true);
    step();
    const int32_t firing = miniGun().CurrentClip;
    step(10);
    EXPECT_EQ(miniGun().CurrentClip, firing - 10);
    EXPECT_EQ(hud("AmmoCount"), std::to_string(firing - 10));
    EXPECT_EQ(hud("MaxAmmoCount"), "0");

    miniGun().CurrentClip = 2;
    step(3);
    engine::TouchInput::setMouseButton(0, false);
    step(2);
    EXPECT_FALSE(gi->MiniGunActive);
    EXPECT_FALSE(drawn(*gi->Minigun));
    EXPECT_TRUE(drawn(*gi->Guns[0]));
    EXPECT_EQ(activeSlot(), 0);
    EXPECT_EQ(hud("AmmoCount"), std::to_string(arms(0).currentAmmo));
}

// The rifle put away in the middle of its reload still comes back when the
// minigun runs dry: the reload it left behind blocks switching, not the return.
TEST_F(Belt, TabDuringARifleReloadHandsOutTheMinigunAndTheRifleComesBackWhenItIsEmpty) {
    load();
    eng.world().clone(content::pickupName(content::kMiniGunEmitterTemplate), gi->transform().position());
    step(10);  // the pickup last touched is the minigun
    arms(0).Shoot();
    step(30);
    tap("touch.button:Reload");
    step(10);
    ASSERT_TRUE(arms(0).noSwitch) << "the arms are in their reload";
    tap("key:Tab");
    ASSERT_TRUE(gi->MiniGunActive);
    EXPECT_TRUE(drawn(*gi->Minigun));
    EXPECT_FALSE(drawn(*gi->Guns[0]));
    miniGun().CurrentClip = 0;
    step(2);
    EXPECT_FALSE(gi->MiniGunActive);
    EXPECT_FALSE(drawn(*gi->Minigun));
    EXPECT_TRUE(drawn(*gi->Guns[0]));
}

TEST_F(Belt, TheMinigunsBulletsHurtAZombieInFrontOfThePlayer) {
    load();
    eng.runFor(4.0f, kFrame);  // the first zombies come out
    Arcade::ZombieDie* z = nullptr;
    for (auto* d : eng.world().findAll<Arcade::ZombieDie>())
        if (d->gameObject().activeInHierarchy()) z = d;
    ASSERT_NE(z, nullptr);
    if (z->Navi) z->Navi->setEnabled(false);
    z->transform().setPosition(gi->transform().position() + gi->transform().forward() * 8.0f);
    z->HP = 1000;
    gi->ActivateMiniGun();
    step(2);
    engine::TouchInput::setMouseButton(0, true);
    eng.runFor(1.0f, kFrame);
    engine::TouchInput::setMouseButton(0, false);
    step(10);
    EXPECT_LT(z->HP, 1000 - 20 * 10.0f) << "most of a second's rounds reach it";
}

TEST_F(Belt, WhileTheMinigunIsOutNoBeltWeaponComesBesideItAndTheLastChoiceComesBack) {
    load();
    gi->ActivateMiniGun();
    step(2);
    tap("touch.key:Alpha1");
    EXPECT_EQ(activeSlot(), -1);
    // The throw puts the gun in hand away and brings it back: with the minigun
    // out that gun would be a belt weapon beside it, so no throw starts.
    auto* thrower = eng.world().findFirst<Arcade::GrenadeThrow>();
    ASSERT_NE(thrower, nullptr);
    const int32_t grenades = thrower->maxAmmo;
    ASSERT_GT(grenades, 0);
    engine::Input::script().press("touch.mouse:2");
    step(3);
    engine::Input::script().release("touch.mouse:2");
    eng.runFor(thrower->throwDelay + 0.2f, kFrame);
    EXPECT_EQ(thrower->maxAmmo, grenades);
    EXPECT_EQ(activeSlot(), -1);
    levelUp(200);  // the pistol joins the belt as slot 2 and is chosen, but stays away
    ASSERT_EQ(gi->Guns.size(), 2u);
    EXPECT_EQ(activeSlot(), -1);
    EXPECT_TRUE(drawn(*gi->Minigun));
    miniGun().CurrentClip = 0;
    step(2);
    EXPECT_FALSE(drawn(*gi->Minigun));
    EXPECT_EQ(activeSlot(), 1);
    EXPECT_EQ(gi->CurrentWeaponIndex, 1);
}

TEST_F(Belt, EachReloadOfTheRifleAndThePistolDropsOneMagazineThatIsGoneFifteenSecondsLater) {
    load();
    levelUp(200);  // the pistol in slot 2, selected
    for (size_t slot : {1u, 0u}) {
        SCOPED_TRACE(gi->Guns[slot]->name);
        gi->WeaponSelect(static_cast<int32_t>(slot));
        step(5);
        ArmControllerScript& a = arms(slot);
        a.currentAmmo = 2;
        a.MaxAmmo = 60;
        ASSERT_TRUE(live(content::kDroppedMagazineTemplate).empty());
        tap("touch.button:Reload");
        step(5);
        ASSERT_TRUE(a.isReloading);
        const auto dropped = live(content::kDroppedMagazineTemplate);
        ASSERT_EQ(dropped.size(), 1u) << "one magazine a reload, not one a frame";
        EXPECT_LT(engine::distance(dropped[0]->transform().position(), gi->Guns[slot]->transform().position()), 1.0f)
            << "it leaves the gun in the hands";
        eng.runFor(14.0f, kFrame);
        EXPECT_EQ(live(content::kDroppedMagazineTemplate).size(), 1u);
        eng.runFor(1.5f, kFrame);
        EXPECT_TRUE(live(content::kDroppedMagazineTemplate).empty());
    }
}

TEST_F(Belt, TheMinigunThrowsAShellAtEachAimedPullThatIsGoneAfterTenSeconds) {
    load();
    const size_t cases = live(content::kCasingTemplate).size();
    gi->ActivateMiniGun();
    step(2);
    engine::Input::script().tap("touch.mouse:0");  // not aimed: no shell
    step(3);
    EXPECT_EQ(live(content::kCasingTemplate).size(), cases);
    engine::TouchInput::setMouseButton(1, true);
    step(2);
    engine::Input::script().tap("touch.mouse:0");
    step(3);
    EXPECT_EQ(live(content::kCasingTemplate).size(), cases + 1);
    engine::TouchInput::setMouseButton(1, false);
    eng.runFor(10.5f, kFrame);
    EXPECT_EQ(live(content::kCasingTemplate).size(), cases) << "the shell is taken away on its timer";
}

TEST_F(Belt, APickupSpotPutsOutAPickupForFifteenSecondsThenTheNext) {
    load();
    auto* spawner = eng.world().findFirst<Arcade::WeaponSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->transform().childCount(), 2u);
    // The pointer is used after this part only to compare addresses, since the pickup it names is
    // replaced later.
    engine::GameObject* first = spawner->go.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->compareTag("AmmoBox") || first->compareTag("Guns"));
    eng.runFor(14.5f, kFrame);
    EXPECT_EQ(spawner->go.get(), first);
    eng.runFor(1.0f, kFrame);
    EXPECT_NE(spawner->go.get(), nullptr);
    EXPECT_NE(spawner->go.get(), first);
    // The child count is the same as at the start, so the old pickup has gone and the spot does
    // not pile them up.
    EXPECT_EQ(spawner->transform().childCount(), 2u);
}

}  // namespace
