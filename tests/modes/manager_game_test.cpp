/*
 * Checks the play manager's clock, waves, experience, best score and pause menu in the small scene
 * that PlayScene builds, mostly in the Arcade form and at the end in the Campaign form. The tests
 * write public fields such as the timer, the kill count or the bar value, run a frame and read the
 * labels and flags. The order inside a frame matters: the wave step reads the clock before it
 * advances, while the label and the kill pace use the advanced clock. The PlayScene constructor
 * has already played one frame, so frame counts here start from one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/content.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "modes/ui_manager.h"
#include "tests/modes/play_scene.h"

namespace {
using testing_play::PlayScene;

/// Plays until the first wave's 5 s hold is over, so the wave step is free again.
void pastFirstWaveHold(PlayScene& s) {
    // The extra 0.2 s is ten frames of margin over the 5 s hold. While Updated is set, a wave mark
    // would be passed over.
    s.runFor(5.2f);
    ASSERT_FALSE(s.gm->Updated);
}

// --- clock ----------------------------------------------------------------------------------------

TEST(ManagerGameClock, LabelShowsAtLeastTwoDigitsOfMinutesAndWholeSeconds) {
    // Seconds are cut, not rounded: 59.9 gives 59. Minutes do not roll over into hours: 6000 / 60
    // = 100 takes three digits.
    const struct {
        float seconds;
        const char* label;
    } cases[] = {{0, "00:00"}, {59.9f, "00:59"}, {61, "01:01"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(modes::PlayManager::ClockText(c.seconds), c.label) << c.seconds;

    PlayScene s;
    // The frame adds 0.02, giving 61.01, so the label reads 01:01. Had it been written before the
    // clock advanced, it would read 01:00.
    s.gm->timer = 60.99f;
    s.step();
    EXPECT_EQ(s.timerLabel->text, "01:01");
    EXPECT_EQ(s.gm->minutes, 1);
}

TEST(ManagerGameClock, StandsStillWhilePausedAndOnceThePlayerIsDead) {
    PlayScene s;
    s.step(10);
    const float before = s.gm->timer;
    // Ten steps plus the frame played in the constructor make 11 frames, 0.22 s.
    EXPECT_NEAR(before, 11 * testing_play::kFrame, 1e-4f);
    s.gm->ToggleMenu();
    s.step(50);
    EXPECT_EQ(s.gm->timer, before);
    s.gm->ToggleMenu();
    // Time runs at full speed again here, so it is the death flag and not the time scale that
    // stops the clock.
    s.dmg->PlayerIsDead = true;
    s.step(50);
    EXPECT_EQ(s.gm->timer, before);
    EXPECT_FALSE(s.bgm->isPlaying());
    EXPECT_FALSE(s.xpBar->enabled());
}

// --- waves --------------------------------------------------------------------------------------

TEST(ManagerGameWaves, FirstFrameStartsWaveOneAndTheIntro) {
    PlayScene s;
    EXPECT_EQ(s.gm->Wavenum, 1);
    EXPECT_EQ(s.waveLabel->text, "波动: 1");
    EXPECT_TRUE(s.intro->isPlaying());
    EXPECT_FALSE(s.loop->isPlaying());
    // The intro clip lasts 8 s and does not repeat, so 8.1 s is just past its end.
    s.runFor(8.1f);  // the intro has run out: the loop follows
    EXPECT_TRUE(s.loop->isPlaying());
}

TEST(ManagerGameWaves, NextWaveOnTheFirstFrameThatBeginsAt120SecondsAndOnlyOnce) {
    PlayScene s;
    pastFirstWaveHold(s);
    // The first step reads 119.99 and then moves the clock to 120.01; the second step reads 120.01
    // and raises the wave.
    s.gm->timer = 119.99f;
    s.step();  // the wave step runs before the clock passes 120
    EXPECT_EQ(s.gm->Wavenum, 1);
    s.step();
    EXPECT_EQ(s.gm->Wavenum, 2);
    EXPECT_EQ(s.waveLabel->text, "波动: 2");
    // The hold of 5 s outlasts the mark's first second. When it ends the clock is near 125, so the
    // step finds no mark to fire on.
    s.runFor(12);
    EXPECT_EQ(s.gm->Wavenum, 2);
}

TEST(ManagerGameWaves, ADeathJustAfterAWaveMarkRaisesTheWaveEveryFiveSeconds) {
    PlayScene s;
    pastFirstWaveHold(s);
    // The wave goes from 1 to 2 even though this is the second 120 s mark: the number counts
    // firings and is not worked out from the clock.
    s.gm->timer = 240.5f;
    s.dmg->PlayerIsDead = true;  // the clock stops inside the mark's first second
    s.step();
    EXPECT_EQ(s.gm->Wavenum, 2);
    // Firings come at about 0, 5 and 10 s after the death, giving 2, 3 and 4. The next would come
    // near 15 s, beyond this run.
    s.runFor(12);  // the hold ends about every 5 s; each end lets the step fire again
    EXPECT_EQ(s.gm->Wavenum, 4);
}

// --- experience --------------------------------------------------------------------------------------

TEST(ManagerGameXP, KillsSeenInOneFrameMakeOneStepAndHoldTheBarForFiveSeconds) {
    PlayScene s;
    // With the constructor's frame this makes 50 frames, so the clock is near 1.00 and the kill
    // frame moves it to 1.02. The pace is then 2 / 1.02, about 1.96 kills per second, and the bar
    // step is a tenth of that, about 0.196.
    s.step(49);  // one second of play
    const float before = s.gm->previousValue;
    s.gm->KillCount += 2;
    s.step();
    const float pace = 2.0f / s.gm->timer;
    EXPECT_FLOAT_EQ(s.gm->KillPerSec, pace);
    EXPECT_FLOAT_EQ(s.gm->ratio, pace / 10);
    EXPECT_FLOAT_EQ(s.gm->previousValue, before + s.gm->ratio);  // one step, not two
    EXPECT_EQ(s.gm->OldKillCount, 2);
    EXPECT_TRUE(s.gm->updating);

    const float held = s.gm->previousValue;
    // Two samples on either side of the 5 s hold: at 4.9 s the bar has not moved, and at 5.2 s it
    // has begun to drain.
    s.runFor(4.9f);
    EXPECT_FLOAT_EQ(s.gm->previousValue, held);
    EXPECT_FLOAT_EQ(s.xpBar->fillAmount(), held);
    s.runFor(0.3f);
    EXPECT_FALSE(s.gm->updating);
    EXPECT_LT(s.gm->previousValue, held);  // draining: a full bar in 90 s at level 100
}

TEST(ManagerGameXP, AFullBarRaisesTheLevelByOneHundredAndBlinksTheBanner) {
    PlayScene s;
    // One kill in about 10 s gives a step of about 0.01, and 0.995 + 0.01 passes the full bar of
    // 1. The new level starts with the whole step of 0.01, not with the 0.005 left over.
    s.gm->timer = 10;
    s.gm->previousValue = 0.995f;
    s.gm->KillCount = 1;
    s.step();
    EXPECT_EQ(s.gm->MaxXP, 200);
    EXPECT_FLOAT_EQ(s.xpBar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(s.gm->previousValue, s.gm->ratio);  // the overflow is not carried over
    EXPECT_TRUE(s.banner->activeSelf());
    // The bar image shows 0 in the frame of the raise and the new value one frame later. The drain
    // factor follows the level: (1000 - 200) / 10 = 80 seconds for a full bar.
    s.step();
    EXPECT_FLOAT_EQ(s.xpBar->fillAmount(), s.gm->ratio);
    EXPECT_EQ(s.levelLabel->text, "200");
    EXPECT_EQ(s.gm->DecrementFactor, 80);

    // Shown 1 s, hidden 1 s, shown 1 s, hidden.
    const bool expected[] = {false, true, false, false};
    // One frame has passed since the banner appeared, so the samples fall at about 1.02, 2.02,
    // 3.02 and 4.02 s, just after each switch and not on it.
    for (bool shown : expected) {
        s.runFor(1.0f);
        EXPECT_EQ(s.banner->activeSelf(), shown);
    }
}

TEST(ManagerGameXP, TheTopLevelHidesTheWidgetAndStopsTheBar) {
    PlayScene s;
    // The last raise goes from 900 to 1000, where the factor becomes (1000 - 1000) / 10 = 0. From
    // there on a division by the factor has no usable result.
    s.gm->MaxXP = 900;
    s.gm->timer = 10;
    s.gm->previousValue = 0.995f;
    s.gm->KillCount = 1;
    s.step();
    ASSERT_EQ(s.gm->MaxXP, 1000);
    s.step();
    EXPECT_FALSE(s.xpWidget->activeSelf());
    EXPECT_EQ(s.gm->DecrementFactor, 0);

    s.gm->KillCount = 5;
    s.step();
    EXPECT_EQ(s.gm->MaxXP, 1000);
    s.gm->ToggleMenu();  // a paused frame at the top level leaves the bar empty, not undefined
    // In a paused frame the elapsed time is 0 too, and 0 / 0 is NaN, which would stay in the bar
    // value for good. Each run of 6 s is longer than the 5 s hold, so one covers paused frames and
    // the other running ones.
    s.runFor(6);
    s.gm->ToggleMenu();
    s.runFor(6);
    EXPECT_EQ(s.gm->MaxXP, 1000);
    EXPECT_FALSE(std::isnan(s.gm->previousValue));
    EXPECT_FLOAT_EQ(s.xpBar->fillAmount(), 0);
}

// --- best score -------------------------------------------------------------------------------------

TEST(ManagerGameBest, LabelRunsAheadOfTheStore) {
    PlayScene s({}, 12);
    EXPECT_EQ(s.bestLabel->text, "最好的: 12");
    // One more than the stored 12, the smallest count that beats it. The label follows at once
    // while the store keeps 12.
    s.gm->KillCount = 13;
    s.step();
    EXPECT_EQ(s.bestLabel->text, "最好的: 13");
    EXPECT_EQ(s.killLabel->text, "击杀数: 13");
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 12);
}

TEST(ManagerGameBest, KeyLClearsTheScoreAndTheLabelKeepsItsTextUntilTheNextKill) {
    PlayScene s({}, 12);
    engine::LogCapture log;
    engine::Input::script().tap("key:L");
    s.step();
    EXPECT_EQ(log.count("666"), 1);
    EXPECT_FALSE(engine::prefs().hasKey("ZombiesKilled"));
    s.step(10);
    EXPECT_EQ(s.bestLabel->text, "最好的: 12");
    // A single kill is enough for a new best because the stored 12 is gone. The label is rewritten
    // on a kill, not on every frame.
    s.gm->KillCount = 1;
    s.step();
    EXPECT_EQ(s.bestLabel->text, "最好的: 1");
}

// --- pause menu -------------------------------------------------------------------------------------

TEST(ManagerGameMenu, ToggleMenuPausesAndResumesALivingPlayer) {
    PlayScene s;
    // Started by hand, so that the checks below can tell paused music from music that was never
    // playing.
    s.bgm->play();
    s.step(5);
    // The panels are opened before the menu, to show that closing the menu hides them but keeps
    // their flags and the stored back action.
    s.gm->Options();
    s.gm->Graphics();
    engine::GameObject* focusBefore = s.pause.eventSystem->currentSelectedGameObject();
    s.gm->ToggleMenu();
    EXPECT_TRUE(s.gm->isPause);
    EXPECT_EQ(engine::time().timeScale, 0);
    EXPECT_TRUE(s.pause.menu->activeSelf());
    EXPECT_FALSE(s.movement->enabled());
    EXPECT_TRUE(s.dof->enabled());
    EXPECT_TRUE(s.bgm->isPaused());
    EXPECT_EQ(s.pause.eventSystem->currentSelectedGameObject(), focusBefore);

    s.gm->ToggleMenu();
    EXPECT_FALSE(s.gm->isPause);
    EXPECT_EQ(engine::time().timeScale, 1);
    for (engine::GameObject* hidden : {s.pause.menu, s.pause.options, s.pause.graphicsPanel, s.pause.audioPanel, s.pause.mousePanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_TRUE(s.movement->enabled());
    EXPECT_FALSE(s.dof->enabled());
    EXPECT_TRUE(s.bgm->isPlaying());
    EXPECT_TRUE(s.gm->graphicsPressed);  // flags and back action outlive the menu
    EXPECT_TRUE(s.gm->back);
}

TEST(ManagerGameMenu, ToggleMenuOfADeadPlayerOnlyStopsTimeAndFocusesRestart) {
    PlayScene s;
    // No frame runs in this test, so everything checked comes from ToggleMenu itself and not from
    // the player's own reaction to death.
    s.dmg->PlayerIsDead = true;
    s.gm->ToggleMenu();
    EXPECT_TRUE(s.gm->isPause);
    EXPECT_EQ(engine::time().timeScale, 0);
    EXPECT_TRUE(s.pause.menu->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.restartButton);
    EXPECT_EQ(s.pause.eventSystem->currentSelectedGameObject(), s.pause.restartButton);
    EXPECT_FALSE(s.dof->enabled());
    EXPECT_TRUE(s.movement->enabled());

    s.gm->ToggleMenu();
    EXPECT_FALSE(s.gm->isPause);
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_FALSE(s.pause.menu->activeSelf());
}

TEST(ManagerGameMenu, CancelOnTheTouchLayerTogglesTheMenu) {
    PlayScene s;
    // PlayScene has no UIManager, so one is added here to turn the Cancel button into a menu
    // toggle. Frames still run at time scale 0, which is why the second tap can close the menu.
    auto& ui = s.gm->gameObject().add<Arcade::UIManager>();
    ui.GM = s.gm;
    engine::Input::script().tap("touch.button:Cancel");
    s.step();
    EXPECT_TRUE(s.gm->isPause);
    engine::Input::script().tap("touch.button:Cancel");
    s.step();
    EXPECT_FALSE(s.gm->isPause);
}

TEST(ManagerGameMenu, BackReturnsFromASubPanelToTheOptionsListThenClosesIt) {
    PlayScene s;
    s.gm->ToggleMenu();
    s.gm->BackButton();  // nothing stored yet
    EXPECT_FALSE(s.pause.options->activeSelf());

    s.gm->Options();
    EXPECT_TRUE(s.pause.options->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.graphicsButton);
    s.gm->Graphics();
    EXPECT_TRUE(s.pause.graphicsPanel->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.resolutionDropdown);

    // Each opening stores what Back will do. Graphics replaced the action stored by Options, so
    // the first press returns to the list and the second closes it.
    s.gm->BackButton();
    EXPECT_FALSE(s.pause.graphicsPanel->activeSelf());
    EXPECT_TRUE(s.pause.options->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.restartButton);
    s.gm->BackButton();
    EXPECT_FALSE(s.pause.options->activeSelf());
    EXPECT_TRUE(s.gm->graphicsPressed);  // closing by Back leaves the flag set
}

TEST(ManagerGameMenu, SubPanelsShowOneAtATimeAndOnlyConfirmResetsTheirFlags) {
    PlayScene s;
    s.gm->Graphics();
    s.gm->Audio();  // opening Audio clears Graphics
    EXPECT_FALSE(s.gm->graphicsPressed);
    EXPECT_TRUE(s.pause.audioPanel->activeSelf());
    EXPECT_FALSE(s.pause.graphicsPanel->activeSelf());
    s.gm->Graphics();  // so Graphics opens again at the first press
    EXPECT_TRUE(s.pause.graphicsPanel->activeSelf());
    EXPECT_FALSE(s.pause.audioPanel->activeSelf());

    // The button toggles by its flag, not by whether the panel is visible. BackToOptions hides the
    // panel and leaves the flag set, so the next press counts as closing.
    s.gm->BackToOptions();
    s.gm->Graphics();  // the flag outlived the panel: this press closes it
    EXPECT_FALSE(s.gm->graphicsPressed);
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.restartButton);

    s.gm->Mouse();
    s.gm->Confirm();
    EXPECT_FALSE(s.gm->mousePressed);
    EXPECT_FALSE(s.pause.mousePanel->activeSelf());
    EXPECT_TRUE(s.pause.confirmPanel->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.yesButton);
    // The quit dialog is opened with the first dialog still up, so BackToMenu has to hide both.
    s.gm->ConfirmQuit();
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.yesButtonQuit);
    s.gm->BackToMenu();
    EXPECT_FALSE(s.pause.confirmPanel->activeSelf());
    EXPECT_FALSE(s.pause.confirmQuit->activeSelf());
}

TEST(ManagerGameMenu, ClearScoreDeletesTheBestAndClosesTheDialog) {
    PlayScene s({}, 30);
    s.gm->Options();
    s.gm->Confirm();
    s.gm->ClearScore();
    EXPECT_FALSE(engine::prefs().hasKey("ZombiesKilled"));
    EXPECT_FALSE(s.pause.confirmPanel->activeSelf());
    EXPECT_FALSE(s.pause.options->activeSelf());
    EXPECT_EQ(s.gm->currentGO.get(), s.pause.restartButton);
}

TEST(ManagerGameMenu, RestartShowsTheAdvertAndReloadsThisSceneByItsIndexThroughTheLoadingScene) {
    PlayScene s;
    // Paused first, so that a time scale of 1 afterwards shows that Restart released it. The load
    // itself needs one more frame, while the target index is set within the call.
    s.gm->ToggleMenu();
    engine::LogCapture log;
    s.gm->Restart();
    EXPECT_TRUE(log.contains("ShowYS"));
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad, modes::scenes::GameScene.index);
    s.step();
    EXPECT_EQ(engine::world().activeScene().buildIndex(), modes::scenes::Loading.index);
}

TEST(ManagerGameMenu, QuitLeavesForSceneZero) {
    PlayScene s;
    // PlayScene registers just the Loading and game scenes, so Boot is added here, empty. The
    // target starts at -1, which lets the check for 0 tell a real request from none.
    content::addScene(engine::world(), modes::scenes::Boot, [](engine::World&, engine::Scene&) {});
    s.gm->ToggleMenu();
    engine::LogCapture log;
    s.gm->Quit();
    EXPECT_FALSE(log.contains("ShowYS"));
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_EQ(LoadingScreenManager::sceneToLoad, 0);
}

// --- Campaign form ---------------------------------------------------------------------------------

TEST(CampaignManagerGame, EnglishLabelsNoDebugKeyAndNoAdvertOnRestart) {
    PlayScene s({.campaign = true}, 40);
    EXPECT_EQ(s.bestLabel->text, "Best: 40");
    EXPECT_EQ(s.waveLabel->text, "Wave: 1");
    s.cgm->KillCount = 41;
    // The key is pressed in the same frame as the new best. The store still holds 40 afterwards,
    // so in this form the key clears nothing.
    engine::Input::script().tap("key:L");
    s.step();
    EXPECT_EQ(s.killLabel->text, "KILLS: 41");
    EXPECT_EQ(s.bestLabel->text, "Best: 41");
    EXPECT_EQ(engine::prefs().getInt("ZombiesKilled"), 40);
    engine::LogCapture log;
    s.cgm->Restart();
    EXPECT_FALSE(log.contains("ShowYS"));
    EXPECT_EQ(LoadingScreenManager::sceneToLoad, modes::scenes::GameScene.index);
}

}  // namespace
