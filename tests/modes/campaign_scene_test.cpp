// The Campaign managers in the Campaign scene as the game ships it: English
// labels over the Arcade best score, which Campaign never stores, and the
// pause menu run by the GameManager while the ManagerGame keeps the clock.
#include <gtest/gtest.h>

#include "content/content.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/first_person_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/engine_input.h"
#include "engine/render/depth_of_field.h"
#include "engine/ui/text.h"
#include "modes/damage.h"
#include "modes/game_manager.h"
#include "modes/loading_screen_manager.h"
#include "modes/manager_game.h"
#include "explosives/grenade_script.h"
#include "engine/ui/image.h"
#include "weapons/arm_controller.h"
#include "weapons/grenade_throw.h"
#include "weapons/gun_inventory.h"
#include "zombies/zombie_boss_die.h"
#include "zombies/zombie_die.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kCampaignIndex = 5;

// Gives each test a fresh engine with the shipped Campaign scene already started, and pointers to
// its two managers. The pointers belong to that scene, so they must not be used once another scene
// has been loaded.
struct CampaignScene : ::testing::Test {
    engine::Engine eng;
    Campaign::ManagerGame* gm = nullptr;
    Campaign::GameManager* menu = nullptr;

    void SetUp() override {
        content::registerContent(eng);
        // Written before the scene loads, because the best-score label takes its value from this
        // preference.
        engine::prefs().setInt("ZombiesKilled", 40);  // an Arcade best
        engine::world().load(kCampaignIndex);
        eng.run(2, kFrame);  // built, then started with one tick
        gm = engine::world().findFirst<Campaign::ManagerGame>();
        menu = engine::world().findFirst<Campaign::GameManager>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both
        // pointers without checking them again.
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(menu, nullptr);
    }
    void step(int frames = 1) { eng.run(frames, kFrame); }
    float timeScale() const { return engine::time().timeScale; }
};

TEST_F(CampaignScene, EnglishLabelsShowTheArcadeBestAndARunThatBeatsItIsNotStored) {
    EXPECT_EQ(gm->best->text, "Best: 40");
    EXPECT_EQ(gm->WaveNumber->text, "Wave: 1");
    EXPECT_TRUE(gm->introSource->isPlaying());
    EXPECT_FALSE(menu->Menu->activeSelf());
    EXPECT_FALSE(menu->OptionsMenus->activeSelf());
    EXPECT_FALSE(menu->confirmPanel->activeSelf());

    // 41 is one more than the stored 40, so the label has to follow the running count while the
    // preference stays untouched.
    gm->KillCount = 41;
    engine::Input::script().tap("key:L");  // no debug key here
    step();
    EXPECT_EQ(gm->ZombieCounter->text, "KILLS: 41");
    EXPECT_EQ(gm->best->text, "Best: 41");

    gm->dmg->CurrentHealth = 0;  // even a death keeps the Arcade best
    // 200 frames of 0.02 s are 4 s, time for the death and what follows it to run before the
    // player quits.
    step(200);
    EXPECT_TRUE(gm->dmg->PlayerIsDead);
    menu->Quit();
    step(5);
    // The scene has been left by now, so the remaining checks ask the world and the preferences
    // and no longer the managers.
    EXPECT_NE(engine::world().activeScene().buildIndex(), kCampaignIndex);
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 40);
}

TEST_F(CampaignScene, CancelPausesThroughTheGameManagerAndTheClockStopsWithTheFrameTime) {
    step(10);
    engine::Input::script().tap("touch.button:Cancel");
    step();
    EXPECT_TRUE(menu->isPause);
    // There are two pause flags. The GameManager sets its own and the ManagerGame's stays false,
    // so gm->isPause does not tell whether Campaign is paused.
    EXPECT_FALSE(gm->isPause);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(menu->Menu->activeSelf());
    EXPECT_FALSE(menu->Player->get<engine::FirstPersonController>()->enabled());
    EXPECT_TRUE(menu->dofDep->enabled());

    const float clock = gm->timer;
    step(100);
    // At time scale 0 a frame adds nothing to the clock, so 100 frames must leave exactly the same
    // value.
    EXPECT_EQ(gm->timer, clock);

    engine::Input::script().tap("touch.button:Cancel");
    step(10);
    EXPECT_FALSE(menu->isPause);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_GT(gm->timer, clock);
    EXPECT_FALSE(menu->dofDep->enabled());
}

TEST_F(CampaignScene, TheMenuIsTheArcadeOneAndRestartShowsNoAdvert) {
    menu->ToggleMenu();
    menu->Options();
    menu->Graphics();
    menu->Audio();  // opening one sub-panel clears the others' flags
    // Audio was opened straight after Graphics, with no step back in between, so the flag of the
    // first panel has to be cleared by opening the second.
    EXPECT_FALSE(menu->graphicsPressed);
    EXPECT_TRUE(menu->AudioPanel->activeSelf());
    menu->Confirm();
    EXPECT_FALSE(menu->audioPressed);
    EXPECT_FALSE(menu->AudioPanel->activeSelf());
    menu->ConfirmQuit();
    // Opening the dialog also moves the selection to its yes button, which keeps it usable without
    // a pointer.
    EXPECT_EQ(menu->currentGO, menu->yesButton_quit);
    menu->BackToMenu();
    EXPECT_FALSE(menu->confirm_quit->activeSelf());

    // The capture starts here, so it holds just what Restart logs and nothing from loading the
    // scene.
    engine::LogCapture log;
    menu->Restart();
    EXPECT_FALSE(log.contains("ShowYS"));
    // The menu was opened with ToggleMenu, so Restart has to bring time back to normal itself. The
    // scene to load is handed over through a static field of LoadingScreenManager.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad, kCampaignIndex);
}

TEST_F(CampaignScene, AZombieKilledHereCountsOnTheKillLabel) {
    auto& o = engine::world().create("Walker");
    o.tag = "Zombie";
    o.add<engine::Animator>();
    auto& z = o.add<Campaign::ZombieDie>();
    // Lets the zombie start before its health is changed. A value below zero is what makes it die
    // and report the kill.
    step(2);
    z.HP = -1;
    step(3);
    EXPECT_EQ(gm->KillCount, 1);
    EXPECT_EQ(gm->ZombieCounter->text, "KILLS: 1");
}

// --- the pack -----------------------------------------------------------------------------------------

TEST_F(CampaignScene, TheLevelOpensWithItsPackOfCampaignZombiesThatTheManagerToughensAndThatComeForThePlayer) {
    const auto zombies = engine::world().findAll<Campaign::ZombieDie>();
    const auto bosses = engine::world().findAll<Campaign::ZombieBossDie>();
    EXPECT_EQ(zombies.size(), 21u);
    EXPECT_EQ(bosses.size(), 1u);
    EXPECT_TRUE(engine::world().findAll<Arcade::ZombieDie>(true).empty());
    EXPECT_TRUE(engine::world().findAll<Arcade::ZombieBossDie>(true).empty());
    ASSERT_FALSE(zombies.empty());

    // The waves of the scene's own manager reach every zombie: one more wave, 50 more health to draw from.
    std::vector<float> lower;
    for (auto* z : zombies) {
        EXPECT_EQ(z->GameManager.get(), gm);
        lower.push_back(z->LowerHP);
    }
    gm->Wavenum += 1;
    step(2);
    for (size_t k = 0; k < zombies.size(); ++k) EXPECT_FLOAT_EQ(zombies[k]->LowerHP, lower[k] + 50);

    // They walk the compound's navigation mesh towards the player.
    const engine::Vec3 me = gm->dmg->transform().position();
    auto gap = [&](const Campaign::ZombieDie* z) { return engine::distance(z->transform().position(), me); };
    std::vector<float> before;
    for (auto* z : zombies) before.push_back(gap(z));
    step(150);  // 3 s
    int closer = 0;
    for (size_t k = 0; k < zombies.size(); ++k) closer += gap(zombies[k]) < before[k] - 2;
    EXPECT_EQ(closer, static_cast<int>(zombies.size()));
}

TEST_F(CampaignScene, AZombieShotWithTheRifleCountsOnTheKillLabelAndItsBodyGoesForGood) {
    step(2);  // the pack is placed at the end of the first frame and draws its health as it starts
    auto* z = engine::world().findAll<Campaign::ZombieDie>().front();
    auto& player = gm->dmg->transform();
    // Standing 6 m in front of the player's eye, with one shot's worth of health.
    z->transform().setPosition(player.position() + player.forward() * 6);
    z->HP = 1;
    auto* rifle = engine::world().findFirst<Campaign::ArmControllerScript>();
    ASSERT_NE(rifle, nullptr);
    const int32_t magazine = rifle->currentAmmo;
    engine::Input::script().press("touch.mouse:0");
    step(5);
    engine::Input::script().release("touch.mouse:0");
    step(3);
    EXPECT_LT(rifle->currentAmmo, magazine);
    EXPECT_EQ(gm->KillCount, 1);
    EXPECT_EQ(gm->ZombieCounter->text, "KILLS: 1");
    engine::GameObject& body = z->gameObject();
    step(300);  // the body lies 5 s, then goes: there is no pool to return to
    EXPECT_FALSE(body.activeSelf());
    step(300);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_EQ(gm->KillCount, 1);
}

TEST_F(CampaignScene, TheBeltHoldsFourLoadedWeaponsFromTheStartAndItsIconsSayWhichAreLoaded) {
    auto* belt = engine::world().findFirst<Campaign::GunInventory>();
    ASSERT_NE(belt, nullptr);
    ASSERT_EQ(belt->Guns.size(), 4u);
    ASSERT_EQ(belt->GunIcons.size(), 4u);
    step(2);
    // The rifle in the hands; the pistol and the shotgun put away loaded; the knife has nothing to load.
    EXPECT_TRUE(belt->Guns[0]->activeSelf());
    for (size_t i = 1; i < 4; ++i) EXPECT_FALSE(belt->Guns[i]->activeSelf()) << i;
    EXPECT_EQ(belt->GunIcons[0]->color, belt->active);
    EXPECT_EQ(belt->GunIcons[1]->color, belt->inactive);
    EXPECT_EQ(belt->GunIcons[2]->color, belt->inactive);
    EXPECT_EQ(belt->GunIcons[3]->color, belt->empty);

    // Key 2 draws the pistol with its magazine.
    engine::Input::script().tap("touch.key:Alpha2");
    step(2);
    EXPECT_EQ(belt->CurrentWeaponIndex, 1);
    EXPECT_TRUE(belt->Guns[1]->activeSelf());
    EXPECT_GT(belt->Bullets[1]->currentAmmo, 0);
    EXPECT_EQ(belt->GunIcons[1]->color, belt->active);
    EXPECT_EQ(belt->GunIcons[0]->color, belt->inactive);

    // The wheel here is the on-screen one; the engine's own wheel does nothing.
    auto turn = [&](const char* wheel) {
        engine::Input::script().set(wheel, -1);
        step();
        engine::Input::script().set(wheel, 0);
        step();
    };
    turn("axis:Mouse ScrollWheel");
    EXPECT_EQ(belt->CurrentWeaponIndex, 1);
    turn("touch.axis:Mouse ScrollWheel");
    EXPECT_EQ(belt->CurrentWeaponIndex, 2);
}

TEST_F(CampaignScene, TheOutpostsPickupsServeTheCampaignBelt) {
    auto* belt = engine::world().findFirst<Campaign::GunInventory>();
    auto* thrower = engine::world().findFirst<Campaign::GrenadeThrow>();
    ASSERT_NE(belt, nullptr);
    ASSERT_NE(thrower, nullptr);
    step(2);
    const engine::Vec3 feet = gm->dmg->transform().position();
    auto bring = [&](const char* name) {
        engine::GameObject* o = engine::world().find(name);
        ASSERT_NE(o, nullptr) << name;
        o->transform().setPosition(feet);
    };

    // An ammunition box fills the reserve and the grenade stock.
    Campaign::ArmControllerScript* rifle = belt->Bullets[0].get();
    rifle->MaxAmmo = 0;
    thrower->maxAmmo = 0;
    bring("AmmoBox");
    step(5);
    EXPECT_GT(rifle->MaxAmmo, 0);
    EXPECT_EQ(thrower->maxAmmo, 3);
    engine::world().find("AmmoBox")->transform().setPosition(feet + engine::Vec3(30, 0, 0));
    step(5);

    // The minigun lying about is swapped into the slot in hand.
    bring("Minigun Pickup");
    step(3);
    engine::Input::script().tap("touch.button:Swap");
    step(3);
    ASSERT_EQ(belt->Guns.size(), 4u);
    EXPECT_EQ(belt->Guns[belt->CurrentWeaponIndex]->name, "Minigun Pickup");
    EXPECT_TRUE(belt->Guns[belt->CurrentWeaponIndex]->activeSelf());

    // An ammunition box fills the minigun's magazine and leaves its reserve.
    Campaign::ArmControllerScript* minigun = belt->Bullets[belt->CurrentWeaponIndex].get();
    engine::world().find("Minigun Pickup")->transform().setPosition(feet + engine::Vec3(-30, 0, 0));
    step(5);
    minigun->currentAmmo = 3;
    minigun->MaxAmmo = 7;
    bring("AmmoBox");
    step(5);
    EXPECT_EQ(engine::world().find("AmmoCount")->get<engine::Text>()->text,
              std::to_string(minigun->ShootSettings.ammo));
    EXPECT_EQ(engine::world().find("MaxAmmoCount")->get<engine::Text>()->text, "7");
}

// A dead player throws nothing.
TEST_F(CampaignScene, NoGrenadeIsThrownWhileThePlayerIsDead) {
    auto* thrower = engine::world().findFirst<Campaign::GrenadeThrow>();
    ASSERT_NE(thrower, nullptr);
    step(2);
    const int32_t stock = thrower->maxAmmo;
    ASSERT_GT(stock, 0);
    gm->dmg->PlayerIsDead = true;
    engine::Input::script().press("touch.mouse:2");
    step(3);
    EXPECT_EQ(thrower->maxAmmo, stock);
    gm->dmg->PlayerIsDead = false;
    step(3);
    engine::Input::script().release("touch.mouse:2");
    EXPECT_EQ(thrower->maxAmmo, stock - 1) << "alive, the held button throws";
}

TEST_F(CampaignScene, TheCampaignGrenadeHurtsTheCampaignZombiesInItsRadius) {
    step(2);
    auto zombies = engine::world().findAll<Campaign::ZombieDie>();
    ASSERT_GE(zombies.size(), 2u);
    const engine::Vec3 at = gm->dmg->transform().position() + engine::Vec3(0, 0.5f, 30);
    zombies[0]->transform().setPosition(at + engine::Vec3(2, -0.5f, 0));
    zombies[1]->transform().setPosition(at + engine::Vec3(12, -0.5f, 0));
    zombies[0]->HP = zombies[1]->HP = 1000;
    engine::GameObject* g = engine::world().clone("Campaign Grenade", at);
    ASSERT_NE(g, nullptr);
    auto& grenade = *g->get<Campaign::GrenadeScript>();
    grenade.throwForce = 0;
    grenade.radius = 8;
    engine::LogCapture log;
    step(60);
    EXPECT_EQ(engine::world().findFirst<Campaign::GrenadeScript>(), nullptr);  // it went off
    EXPECT_FLOAT_EQ(zombies[0]->HP, 1000 - 2 * 350);  // the grenade's power once for its body, once for its hands
    EXPECT_FLOAT_EQ(zombies[1]->HP, 1000);  // beyond the radius
    EXPECT_FALSE(log.contains("zombie health"));
}

TEST(CampaignGameManager, CreationHidesTheClearScoreDialogAndRestartsTimeAndStartHidesTheMenu) {
    // Panels left showing by the scene, and a game that arrives frozen: the
    // manager itself puts them right.
    engine::Engine eng;
    engine::GameObject *menuObject = nullptr, *options = nullptr, *confirm = nullptr;
    Campaign::GameManager* manager = nullptr;
    // Starts at a value the check would reject, as does confirmShownAtCreation below, so a probe
    // that never ran cannot pass for a success.
    float scaleAtCreation = -1;
    // Records what the world looks like right after the manager has been created. It writes into
    // the test's locals through pointers, and does so in onCreate alone, while the test body is
    // still running.
    struct Watch : engine::Behaviour {
        float* scale = nullptr;
        engine::Ref<engine::GameObject> confirm;
        bool* confirmShownAtCreation = nullptr;
        void onCreate() override {
            *scale = engine::time().timeScale;
            *confirmShownAtCreation = confirm && confirm->activeSelf();
        }
    };
    bool confirmShownAtCreation = true;
    engine::world().addScene(5, "Outpost", [&](engine::World& w, engine::Scene&) {
        menuObject = &w.create("Menu");
        options = &w.create("OptionsMenus", &menuObject->transform());
        confirm = &w.create("ConfirmPanel", &menuObject->transform());
        auto& holder = w.create("GameManager");
        manager = &holder.add<Campaign::GameManager>();
        manager->Menu = menuObject;
        manager->OptionsMenus = options;
        manager->confirmPanel = confirm;
        auto& watch = holder.add<Watch>();  // created right after the manager, before any start
        // The pointers are filled in after add has returned, so this relies on onCreate running
        // after the scene builder has finished. Run any earlier, it would write through null
        // pointers.
        watch.scale = &scaleAtCreation;
        watch.confirm = confirm;
        watch.confirmShownAtCreation = &confirmShownAtCreation;
    });
    engine::time().timeScale = 0;
    engine::world().load(5);
    // The first frame builds the scene and creates its behaviours, and the second starts them.
    // Checking between the two separates what creation does from what start does.
    eng.frame(kFrame);
    EXPECT_EQ(scaleAtCreation, 1);
    EXPECT_FALSE(confirmShownAtCreation);
    EXPECT_TRUE(menuObject->activeSelf());  // not started yet
    eng.frame(kFrame);
    EXPECT_FALSE(menuObject->activeSelf());
    EXPECT_FALSE(options->activeSelf());
    EXPECT_FALSE(manager->isPause);
}

}  // namespace
