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
