/*
 * Runs the tip and pause panels, then the home canvas and a tip timer, through simulated frames of
 * 0.02 s. The path under test is tip, confirm, pause panel, continue: confirm sets timeScale to 0
 * and continue puts back the earlier scale. Waits that must end while the game is frozen therefore
 * run on real time, while the periodic reminder counts game time. Checks sit just before and just
 * after a deadline, so a changed delay fails on one side of it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/kx_canvas_controller.h"
#include "bridge/kx_pause_panel_controller.h"
#include "bridge/kx_pause_panel_manager.h"
#include "bridge/tip_timer.h"
#include "engine/core/engine.h"
#include "engine/host/scripted_host.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {

using engine::ScriptedHost;

// The manager as its reset builds it, on a canvas of its own.
struct PausePanels : ::testing::Test {
    // Members are initialised in declaration order, so the engine exists before the host is
    // installed.
    engine::Engine eng;
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());
    KX_PausePanelManager* manager = nullptr;

    // Writes the settings, resets the manager and runs one frame. Until this has run, manager is
    // null and tipShown, pauseShown and tipText would dereference it.
    KX_PausePanelManager& place(bool timed) {
        auto& o = engine::world().create("GameObject");
        manager = &o.add<KX_PausePanelManager>();
        manager->定时提示 = timed;
        manager->宣传图 = {"Promo1", "Promo2"};
        manager->onReset();
        eng.frame(0.02f);
        return *manager;
    }
    bool tipShown() const { return manager->TipPanel->activeSelf(); }
    bool pauseShown() const { return manager->PausePanel->activeSelf(); }
    std::string tipText() const { return manager->TipPanelText->text; }
    float scale() const { return engine::time().timeScale; }
    // Game seconds pass at a frame time of 0.02 s.
    void play(float seconds) { eng.run(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
};

TEST_F(PausePanels, TheResetBuildsBothPanelsHiddenAndNamesTheirParts) {
    place(false);
    EXPECT_EQ(manager->gameObject().name, "KX_PausePanelManager");
    EXPECT_FALSE(tipShown());
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(manager->PausePanel->name, "KX_PausePanel");
    EXPECT_NE(manager->PausePanel->get<KX_PausePanelController>(), nullptr);
    auto caption = [](engine::Button* b) { return b->gameObject().getInChildren<engine::Text>(true)->text; };
    EXPECT_EQ(caption(manager->confirmButton()), "好的");
    EXPECT_EQ(caption(manager->continueButton()), "继续游戏");
    EXPECT_EQ(scale(), 1);
}

TEST_F(PausePanels, TheHealthReminderComesAfterFortyFiveSecondsThenEveryThirtyAndWaitsOutAPause) {
    place(true);
    // 44.9 / 0.02 rounds to 2245 frames. With the frame run by place, about 44.92 s have passed,
    // short of 45; the next 0.2 s go past it.
    play(44.9f);
    EXPECT_FALSE(tipShown());
    play(0.2f);
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tipText(), "健康游戏提醒：请合理安排游戏时间。");
    manager->TipPanel->setActive(false);
    // The second reminder is due near 75 s: 29.8 s more make about 74.92, and the following 0.3 s
    // reach 75.22.
    play(29.8f);
    EXPECT_FALSE(tipShown());
    play(0.3f);
    ASSERT_TRUE(tipShown());
    // "好的" opens the pause panel: the game stands still and so does the reminder.
    manager->confirmButton()->click();
    EXPECT_TRUE(pauseShown());
    EXPECT_EQ(scale(), 0);
    // Sixty real seconds are twice the repeat interval, but at timeScale 0 they add no game time.
    eng.runFor(60, 0.02f);
    EXPECT_FALSE(tipShown());
}

TEST_F(PausePanels, ConfirmShowsThePictureAndAdvertsAndContinueStaysLockedForTwoRealSeconds) {
    host.implementAll();
    place(false);
    manager->ShowTip("提示");
    ASSERT_TRUE(tipShown());
    EXPECT_EQ(tipText(), "提示");
    ASSERT_TRUE(manager->confirmButton()->click());
    EXPECT_FALSE(tipShown());
    EXPECT_TRUE(pauseShown());
    const std::string picture = manager->PausePanel->get<engine::Image>()->sprite;
    EXPECT_TRUE(picture == "Promo1" || picture == "Promo2") << picture;
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"ShowOPPO", "ShowVIVO"}));
    EXPECT_EQ(scale(), 0);
    // With the game frozen the lock has to run out on real time: 1.9 s is inside the two seconds,
    // 2.1 s past them. A click on the locked button returns false and leaves the pause panel up.
    eng.runFor(1.9f, 0.02f);
    EXPECT_FALSE(manager->continueButton()->click());
    EXPECT_TRUE(pauseShown());
    eng.runFor(0.2f, 0.02f);
    EXPECT_TRUE(manager->continueButton()->click());
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(scale(), 1);
}

TEST_F(PausePanels, AReminderAskedForAtHalfSpeedRestoresHalfSpeedOnContinue) {
    place(false);
    // Continue has to restore the scale in force before the pause; a fixed 1 would speed up a game
    // that was running slowly.
    engine::time().timeScale = 0.5f;
    eng.frame(0.02f);
    manager->ShowTip("慢");
    manager->confirmButton()->click();
    eng.runFor(2.1f, 0.02f);
    manager->continueButton()->click();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
}

TEST_F(PausePanels, ATipWithACallbackDeliversAfterContinueAndGivesTheTargetItsNameBack) {
    struct Receiver : engine::Behaviour {
        std::vector<std::string> got;
        // Returns false for methods it does not handle. A message without a value is recorded as
        // an empty string, so the null pointer is not dereferenced.
        bool onMessage(std::string_view method, const std::string* value) override {
            if (method != "Granted") return false;
            got.push_back(value ? *value : "");
            return true;
        }
    };
    place(false);
    auto& shop = engine::world().create("Shop");
    auto& receiver = shop.add<Receiver>();
    manager->ShowTip(shop, "Granted", "100", "领取奖励");
    // The target carries the suffix while its callback waits, and loses it on delivery or when a
    // tip for another target takes over.
    EXPECT_EQ(shop.name, "Shop_PQKX");
    EXPECT_EQ(tipText(), "领取奖励");
    // Other reminders leave the panel alone while the callback waits.
    manager->TipPanel->setActive(false);
    manager->ShowTip("别的提示");
    EXPECT_FALSE(tipShown());
    // The timed tip stays off the screen too, yet its countdown still takes hold of the confirm
    // button and locks it for three seconds.
    manager->ShowTip("倒数", 3);
    EXPECT_FALSE(tipShown());
    EXPECT_FALSE(manager->confirmButton()->interactable);
    EXPECT_EQ(manager->confirmButton()->gameObject().getInChildren<engine::Text>(true)->text, "好的(3)");
    eng.runFor(3.1f, 0.02f);
    EXPECT_TRUE(manager->confirmButton()->interactable);
    EXPECT_EQ(manager->confirmButton()->gameObject().getInChildren<engine::Text>(true)->text, "好的");

    manager->TipPanel->setActive(true);
    manager->confirmButton()->click();
    eng.runFor(2.1f, 0.02f);
    manager->continueButton()->click();
    EXPECT_TRUE(receiver.got.empty());
    // Delivery comes a moment after the continue click: three frames (0.06 s) bring nothing, three
    // more (0.12 s) bring the message, and by then the name is restored and nothing is pending.
    play(0.06f);
    EXPECT_TRUE(receiver.got.empty());
    play(0.06f);
    EXPECT_EQ(receiver.got, std::vector<std::string>{"100"});
    EXPECT_EQ(shop.name, "Shop");
    EXPECT_FALSE(KX_PausePanelManager::pendingCallback().pending());
}

// The tip may come up over a frozen game: its confirm countdown runs on real time.
TEST_F(PausePanels, TheConfirmCountdownRunsOnWhileTheGameIsFrozen) {
    place(false);
    engine::time().timeScale = 0;
    manager->ShowTip("倒数", 3);
    auto caption = [&] { return manager->confirmButton()->gameObject().getInChildren<engine::Text>(true)->text; };
    EXPECT_EQ(caption(), "好的(3)");
    // After 1.1 s one whole second is gone, so 3 has become 2; after 3.1 s the count is over, with
    // timeScale still 0.
    eng.runFor(1.1f, 0.02f);
    EXPECT_EQ(caption(), "好的(2)");
    EXPECT_FALSE(manager->confirmButton()->interactable);
    eng.runFor(2.0f, 0.02f);
    EXPECT_EQ(caption(), "好的");
    EXPECT_TRUE(manager->confirmButton()->interactable);
}

// A second timed tip within the first one's delay starts the count again: the
// button stays locked for the whole of the new delay and keeps its caption.
TEST_F(PausePanels, ASecondTimedTipRestartsTheCountdownOnTheSameCaption) {
    place(false);
    auto caption = [&] { return manager->confirmButton()->gameObject().getInChildren<engine::Text>(true)->text; };
    manager->ShowTip("倒数", 3);
    eng.runFor(1.1f, 0.02f);
    ASSERT_EQ(caption(), "好的(2)");
    // Arrives while the caption reads 好的(2). If the new count took that as the text to restore,
    // the last caption check would fail.
    manager->ShowTip("再倒数", 3);
    EXPECT_EQ(caption(), "好的(3)");
    // 2.5 s into the new count leaves 1, though 3.6 s have passed since the first tip. A first
    // countdown still running would have unlocked the button by now.
    eng.runFor(2.5f, 0.02f);  // past the end of the first countdown
    EXPECT_EQ(caption(), "好的(1)");
    EXPECT_FALSE(manager->confirmButton()->interactable);
    eng.runFor(1.0f, 0.02f);
    EXPECT_EQ(caption(), "好的");
    EXPECT_TRUE(manager->confirmButton()->interactable);
}

TEST_F(PausePanels, ATipThatReplacesAWaitingOneRenamesNobodyTwice) {
    place(false);
    auto& a = engine::world().create("A");
    auto& b = engine::world().create("B");
    manager->ShowTip(a, "M", "1", "一");
    // Same target again: the suffix must not be added twice, which would give A_PQKX_PQKX.
    manager->ShowTip(a, "M", "2", "二");
    EXPECT_EQ(a.name, "A_PQKX");
    // A different target takes over, so A gets its name back at once, without a delivery.
    manager->ShowTip(b, "M", "3", "三");
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(b.name, "B_PQKX");
    manager->CallBack();
    EXPECT_EQ(b.name, "B");
}

TEST_F(PausePanels, ATargetGoneBeforeTheCallbackReceivesNothingAndThePendingCallbackClears) {
    place(false);
    auto& gone = engine::world().create("Gone");
    manager->ShowTip(gone, "M", "1", "x");
    engine::destroy(gone);
    eng.frame(0.02f);
    // The waiting callback has to clear even with nobody to receive it, because a pending one
    // keeps later tips off the panel.
    manager->CallBack();
    EXPECT_FALSE(KX_PausePanelManager::pendingCallback().pending());
}

// --- the home canvas ----------------------------------------------------------------------------

struct HomeCanvas : ::testing::Test {
    engine::Engine eng;
    ScriptedHost& host = engine::installHost(std::make_unique<ScriptedHost>());
    // Set by the scene builder below, so it is null until scene 0 is loaded. Tests still use it
    // once the next scene is active, so the canvas must outlive that load.
    KX_CanvasController* canvas = nullptr;

    void SetUp() override {
        host.implementAll();
        engine::world().addScene(0, "Boot", [this](engine::World& w, engine::Scene&) {
            auto& root = w.create("Canvas");
            canvas = &root.add<KX_CanvasController>();
            canvas->onReset();
            canvas->HomePanel = &w.create("HomePanel", &root.transform());
            canvas->StartButton = &w.create("StartButton", &canvas->HomePanel->transform()).add<engine::Button>();
            canvas->LoadingPanel = &w.create("LoadingPanel", &root.transform());
            canvas->LoadingSlider = &w.create("Slider", &canvas->LoadingPanel->transform()).add<engine::Slider>();
            canvas->PausePanel = &w.create("PausePanel", &root.transform());
            canvas->_infoText = &w.create("Info", &canvas->PausePanel->transform()).add<engine::Text>();
        });
        engine::world().addScene(1, "StartScreen", [](engine::World& w, engine::Scene&) { w.create("Title"); });
        engine::world().load(0);
        eng.run(2, 0.02f);
    }
};

TEST_F(HomeCanvas, StartLoadsTheNextSceneBehindALoadingPanelKeptUpForItsMinimumTime) {
    EXPECT_EQ(canvas->gameObject().name, "KX_Canvas");
    EXPECT_TRUE(canvas->HomePanel->activeSelf());
    EXPECT_FALSE(canvas->LoadingPanel->activeSelf());
    EXPECT_FALSE(canvas->LoadingSlider->interactable);
    engine::world().asyncLoadFrames = 10;
    canvas->StartButton->click();
    EXPECT_FALSE(canvas->HomePanel->activeSelf());
    EXPECT_TRUE(canvas->LoadingPanel->activeSelf());
    // The load takes a dozen frames: well under the two-second minimum. The
    // bar shows the progress below 0.9 (in tenths of 0.9, the last 0.81) and
    // the load is done at 0.9.
    float highest = 0;
    for (int f = 0; f < 12; ++f) {
        eng.frame(0.02f);
        highest = std::max(highest, canvas->LoadingSlider->value());
    }
    // The maximum shows both that the bar moved and that it stopped short of 0.9 in the sampled
    // frames.
    EXPECT_NEAR(highest, 0.81f, 1e-5f);
    EXPECT_EQ(engine::world().activeScene().name(), "StartScreen");
    EXPECT_EQ(engine::time().timeScale, 0);
    EXPECT_TRUE(canvas->LoadingPanel->activeSelf());
    // The minimum time runs on real time, since timeScale is 0 behind the loading panel: 0.24 +
    // 1.5 = 1.74 s is inside the two seconds, 2.24 s is past them.
    eng.runFor(1.5f, 0.02f);
    EXPECT_TRUE(canvas->LoadingPanel->activeSelf());
    eng.runFor(0.5f, 0.02f);
    EXPECT_FALSE(canvas->LoadingPanel->activeSelf());
    EXPECT_EQ(engine::time().timeScale, 1);
    EXPECT_TRUE(canvas->PausePanel->activeSelf());
    // The same panel serves two entrances: here its text is for entering the game, while the tip
    // timer below opens it with the text for continuing.
    EXPECT_EQ(canvas->_infoText->text, "进入游戏");
    EXPECT_EQ(host.methods(), (std::vector<std::string>{"ShowOPPO", "ShowVIVO"}));
}

TEST_F(HomeCanvas, ATipTimerCountsDownItsConfirmAndHandsOverToThePausePanel) {
    auto& o = engine::world().create("TipTimer");
    // Neither this panel nor the caption is assigned to the timer, which finds them under its own
    // object and under the confirm button. Both therefore exist before its first frame.
    engine::world().create("TipPanel", &o.transform());
    auto& timer = o.add<TipTimer>();
    auto& confirm = engine::world().create("Confirm").add<engine::Button>();
    engine::world().create("Text", &confirm.transform()).add<engine::Text>().text = "确认";
    timer.Confirm_btn = &confirm;
    eng.frame(0.02f);
    EXPECT_FALSE(timer.TipPanel->activeSelf());
    // The first tip is due at 60 s: 59.92 s have passed after this step, counting the setup frame,
    // and 60.12 s after the next.
    eng.runFor(59.9f, 0.02f);
    EXPECT_FALSE(timer.TipPanel->activeSelf());
    eng.runFor(0.2f, 0.02f);
    ASSERT_TRUE(timer.TipPanel->activeSelf());
    EXPECT_EQ(timer.Confirm_Text->text, "3");
    EXPECT_FALSE(confirm.click());
    eng.runFor(3.1f, 0.02f);
    EXPECT_EQ(timer.Confirm_Text->text, "确认");
    ASSERT_TRUE(confirm.click());
    EXPECT_FALSE(timer.TipPanel->activeSelf());
    EXPECT_TRUE(canvas->PausePanel->activeSelf());
    EXPECT_EQ(canvas->_infoText->text, "继续游戏");
    // The wait after a confirm is shorter than the first one: the next tip falls between 44.8 and
    // 45.0 s later.
    eng.runFor(44.8f, 0.02f);
    EXPECT_FALSE(timer.TipPanel->activeSelf());
    eng.runFor(0.2f, 0.02f);
    EXPECT_TRUE(timer.TipPanel->activeSelf());
}

}  // namespace
