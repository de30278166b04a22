// The tutorial manager in the tutorial scene as the game ships it: frozen
// start, one explanation panel per early kill, a quarter of the bar per kill
// step, completions at every full bar, and the menu's own toggles.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/character/first_person_controller.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/damage.h"
#include "modes/loading_screen_manager.h"
#include "modes/manager_game_tutorial.h"
#include "modes/pref_keys.h"

namespace {

// Fifty frames make one second (50 x 0.02), hence the step(50) calls below.
constexpr float kFrame = 0.02f;

/// Remembers every write, so that "written again with the same value" shows.
struct WriteLog : engine::MemoryPrefs {
    std::vector<std::pair<std::string, int32_t>> writes;
    // Each comparison adds 1 or 0, so repeated writes of the same value all count.
    int count(const std::string& key) const {
        int n = 0;
        for (const auto& w : writes) n += w.first == key;
        return n;
    }

protected:
    // Only logs the write; the tests still read values back through getInt(), so keeping them is
    // left to the base class.
    void storeInt(const std::string& key, int32_t v) override { writes.emplace_back(key, v); }
};

/// Stands in for the weapon spawner the tutorial switches on.
struct SpawnerProbe : engine::Behaviour {};

// Owns the engine. The raw pointers reach into it and are valid only until the next load(), which
// replaces them all.
struct Tutorial : ::testing::Test {
    WriteLog* prefs = nullptr;
    std::unique_ptr<engine::Engine> eng;
    Arcade::ManagerGameTutorial* gm = nullptr;
    SpawnerProbe* spawner = nullptr;

    void SetUp() override { load(); }

    // SetUp() calls this with 0, which stores no best score; a test that needs one calls it again
    // with a positive number.
    void load(int32_t storedBest = 0) {
        eng.reset();  // one engine at a time
        auto store = std::make_unique<WriteLog>();
        prefs = store.get();
        eng = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = 1, .prefs = std::move(store)});
        content::registerContent(*eng);
        if (storedBest > 0) engine::prefs().setInt("ZombiesKilled", storedBest);
        // Seeded with 1 because completing the tutorial writes 2, so the two states can be told
        // apart.
        engine::prefs().setInt(modes::keys::FirstRunDone, 1);
        // Drops the seeding writes, so that count() sees only what the tutorial itself writes.
        prefs->writes.clear();
        engine::world().load(modes::scenes::Tutorial.index);
        eng->frame(kFrame);  // the scene is built and created, not yet started
        gm = engine::world().findFirst<Arcade::ManagerGameTutorial>();
        // A failure returns from here before gm is used; when it happens during SetUp(), the test
        // body is skipped.
        ASSERT_NE(gm, nullptr);
        // Has to happen between the two frames: the manager exists by now but has not started, so
        // its start already finds the probe and can switch it off.
        spawner = &engine::world().find("WeaponSpawner")->add<SpawnerProbe>();
        gm->weaponSpawner = spawner;
        eng->frame(kFrame);  // start and first tick
    }

    void step(int frames = 1) { eng->run(frames, kFrame); }
    // Raises the counter directly, with no zombie involved, then runs one frame, so all n kills
    // arrive in the same frame.
    void kill(int n = 1) {
        gm->KillCount += n;
        step();
    }
    void pressE() {
        // The tap is only scripted here; the frame that follows is what lets the manager see it.
        engine::Input::script().tap("touch.key:E");
        step();
    }
    float fill() const { return gm->XPBar->fillAmount(); }
    // Looks at the object's own flag, not at whether a parent is hidden.
    bool shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
    float timeScale() const { return engine::time().timeScale; }
};

TEST_F(Tutorial, StartsFrozenWithTheLessonsHiddenUntilTheFirstE) {
    EXPECT_EQ(timeScale(), 0);
    for (auto* o : {&gm->XPTutorial, &gm->timerObject, &gm->WeaponSlots, &gm->basicMovement, &gm->objective,
                    &gm->locator, &gm->Menu, &gm->OptionsMenus, &gm->WeaponUnlock})
        EXPECT_FALSE(shown(*o)) << (*o)->name;
    EXPECT_FALSE(spawner->enabled());
    EXPECT_EQ(gm->MaxXP, 100);
    EXPECT_EQ(fill(), 0);

    // The start frame's time was taken before the freeze; from then on nothing moves.
    const float frozenAt = gm->timer;
    // A full second of frames, enough to show on the clock if time were running.
    step(50);
    EXPECT_EQ(gm->timer, frozenAt);
    EXPECT_EQ(gm->Timer->text, "00:00");

    pressE();
    EXPECT_EQ(timeScale(), 1);
    // This second comes on top of the start frame's time, which keeps the clock clear of the edge
    // between 00:00 and 00:01.
    step(50);
    EXPECT_EQ(gm->Timer->text, "00:01");
}

TEST_F(Tutorial, TheFirstThreeKillsEachFreezeTheGameBehindTheirPanelUntilE) {
    pressE();
    // In lesson order: the first kill shows XPTutorial, the second timerObject, the third
    // WeaponSlots.
    const engine::Ref<engine::GameObject>* panels[] = {&gm->XPTutorial, &gm->timerObject, &gm->WeaponSlots};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        kill();
        EXPECT_EQ(timeScale(), 0);
        // Checks all three panels after each kill, so an earlier lesson left open fails too.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(shown(*panels[j]), i == j);
        EXPECT_FLOAT_EQ(fill(), 0.25f * static_cast<float>(i + 1));
        EXPECT_EQ(gm->ZombieCounter->text, "击杀数: " + std::to_string(i + 1));
        pressE();
        EXPECT_FALSE(shown(*panels[i]));
        EXPECT_EQ(timeScale(), 1);
    }
    // Three kills fill 3 x 0.25 = 0.75 of the bar, which is not yet a completion.
    EXPECT_EQ(gm->MaxXP, 100);
    EXPECT_FALSE(shown(gm->objective));
}

TEST_F(Tutorial, TwoKillsInOneFrameMakeOneQuarter) {
    // No E has been pressed, so the start freeze still holds; kills are handled even so.
    kill(2);
    EXPECT_EQ(gm->xpShown, 1);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    // The old count catches up with both kills at once, so the second does not earn another
    // quarter in the next frame.
    EXPECT_EQ(gm->OldKillCount, 2);
}

TEST_F(Tutorial, EveryFourthKillStepCompletesTheTutorialAgain) {
    pressE();
    for (int i = 0; i < 3; ++i) {
        kill();
        pressE();
    }
    kill();  // the fourth: no panel, no freeze; the bar never shows full
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(gm->MaxXP, 200);
    EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), 2);
    EXPECT_TRUE(shown(gm->objective));
    EXPECT_TRUE(shown(gm->locator));
    EXPECT_TRUE(spawner->enabled());

    // The banner blinks: shown 1 s, hidden 1 s, shown 1 s, hidden.
    const bool expected[] = {true, false, true, false};
    // The first check falls in the frame of the fourth kill, the others one, two and three seconds
    // later.
    for (bool on : expected) {
        EXPECT_EQ(shown(gm->WeaponUnlock), on);
        step(50);
    }

    // Kills five to seven bring the emptied bar to 0.75 and leave MaxXP at 200; the eighth fills
    // it and raises MaxXP to 300.
    for (int i = 0; i < 3; ++i) kill();
    EXPECT_EQ(gm->MaxXP, 200);
    EXPECT_FLOAT_EQ(fill(), 0.75f);
    kill();
    EXPECT_EQ(gm->MaxXP, 300);
    // The stored value is 2 after both completions, so only the write log can show that the second
    // one wrote it again.
    EXPECT_EQ(prefs->count(modes::keys::FirstRunDone), 2);
    EXPECT_EQ(engine::prefs().getInt(modes::keys::FirstRunDone), 2);
}

TEST_F(Tutorial, ABarThatTheWidgetClampsToFullCompletesTheTutorial) {
    pressE();
    for (int i = 0; i < 3; ++i) {
        kill();
        pressE();
    }
    gm->XPBar->setFillAmount(0.9f);  // set from outside, e.g. by a scenario
    kill();                          // 0.9 + 0.25 shows as a full bar
    EXPECT_EQ(gm->MaxXP, 200);
    // The bar restarts empty: the 0.15 above a full bar is not carried over.
    EXPECT_EQ(fill(), 0);
    EXPECT_TRUE(shown(gm->objective));
}

TEST_F(Tutorial, ADeadPlayersClockStopsButKillsStillCountAndTheBarStays) {
    pressE();
    step(10);
    const float before = gm->timer;
    // Only the flag is set; health is not touched and no damage is dealt.
    gm->dmg->PlayerIsDead = true;
    kill();
    step(20);
    EXPECT_EQ(gm->timer, before);
    EXPECT_EQ(gm->xpShown, 1);
    EXPECT_TRUE(gm->XPBar->enabled());
}

// --- menu ------------------------------------------------------------------------------------------

TEST_F(Tutorial, CancelPausesTheTutorial) {
    // Lifts the start freeze first, so that the time scale of 0 checked below comes from the
    // pause.
    pressE();
    engine::Input::script().tap("touch.button:Cancel");
    step();
    EXPECT_TRUE(gm->isPause);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown(gm->Menu));
    EXPECT_FALSE(gm->Player->get<engine::FirstPersonController>()->enabled());
}

TEST_F(Tutorial, ASubPanelButtonFlipsOnlyItsOwnFlag) {
    gm->ToggleMenu();
    gm->Options();
    struct Press {
        void (Arcade::ManagerGameTutorial::*op)();
        bool graphics, audio;  // flags after the press
        const engine::Ref<engine::GameObject>* shownPanel;
        const engine::Ref<engine::GameObject>* focus;
    };
    // The rows run in order on one manager, and each starts from the flags the previous one left.
    // Reordering them changes the expected values.
    const Press presses[] = {
        {&Arcade::ManagerGameTutorial::Graphics, true, false, &gm->GraphicsPanel, &gm->resolutionDropdown},
        {&Arcade::ManagerGameTutorial::Audio, true, true, &gm->AudioPanel, &gm->masterSlider},
        // graphicsPressed was still set: this press closes the already hidden panel
        {&Arcade::ManagerGameTutorial::Graphics, false, true, nullptr, &gm->restartButton},
        {&Arcade::ManagerGameTutorial::Graphics, true, true, &gm->GraphicsPanel, &gm->resolutionDropdown},
    };
    for (size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i);
        const Press& p = presses[i];
        Arcade::ManagerGameTutorial& manager = *gm;
        (manager.*p.op)();
        EXPECT_EQ(gm->graphicsPressed, p.graphics);
        EXPECT_EQ(gm->audioPressed, p.audio);
        // Compares the addresses of the manager's fields, so a row with a null shownPanel expects
        // all three panels to be hidden.
        for (auto* panel : {&gm->GraphicsPanel, &gm->AudioPanel, &gm->MousePanel})
            EXPECT_EQ(shown(*panel), panel == p.shownPanel) << (*panel)->name;
        // The manager's own record of the focus and the event system's real selection are
        // separate, and both have to move.
        EXPECT_EQ(gm->currentGO, *p.focus);
        EXPECT_EQ(gm->eventSystem->currentSelectedGameObject(), p.focus->get());
    }
    gm->BackButton();  // back to the options list
    EXPECT_FALSE(shown(gm->GraphicsPanel));
    EXPECT_TRUE(shown(gm->OptionsMenus));
}

TEST_F(Tutorial, ConfirmLeavesTheSubPanelsAndBackToMenuClosesTheDialog) {
    gm->ToggleMenu();
    gm->Options();
    gm->Mouse();
    gm->Confirm();
    // The dialog opens over the mouse panel, which keeps both its visibility and its pressed flag.
    EXPECT_TRUE(shown(gm->MousePanel));
    EXPECT_TRUE(gm->mousePressed);
    EXPECT_TRUE(shown(gm->confirmPanel));
    EXPECT_EQ(gm->currentGO, gm->yesButton);
    gm->BackToMenu();
    EXPECT_FALSE(shown(gm->confirmPanel));
    EXPECT_FALSE(shown(gm->OptionsMenus));
    EXPECT_EQ(gm->currentGO, gm->restartButton);
}

TEST_F(Tutorial, RestartReloadsTheTutorialWithoutAnAdvert) {
    pressE();
    gm->ToggleMenu();
    // Starts capturing just before the restart, so messages from loading or from the menu do not
    // count.
    engine::LogCapture log;
    gm->Restart();
    EXPECT_FALSE(log.contains("ShowYS"));
    // No frame is run after Restart(), so these checks see what the call itself did, including
    // undoing the menu's freeze.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad, modes::scenes::Tutorial.index);
}

TEST_F(Tutorial, TheBestLabelStartsFromTheStoredBestAndClearScoreDeletesIt) {
    // Replaces the scene from SetUp(). The best score is stored before the new scene loads, so the
    // manager finds it when it starts.
    load(12);
    EXPECT_EQ(gm->best->text, "最好的: 12");
    gm->ClearScore();
    // The key has to be gone, not merely set to 0.
    EXPECT_FALSE(engine::prefs().hasKey("ZombiesKilled"));
}

}  // namespace
