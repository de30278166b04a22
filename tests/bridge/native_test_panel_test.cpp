/*
 * Plays the opening and closing of two sliding panels and compares their widths with values worked
 * out from a straight curve. Both travel from a closed width to that width plus popSize in one
 * second. The first is reached through the shared NativeTestManager instance, which ShowTestNative
 * brings up from a template; the second is a component built directly on an object. They differ
 * when interrupted: closing the first during its opening merely stops it, while the second starts
 * the opposite movement.
 */
#include <gtest/gtest.h>

#include "bridge/pop_out_panel.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// A test panel template as the content authors it: a straight curve, one
// second, horizontal, 5 closed and 105 open.
struct TestPanel : ::testing::Test {
    engine::Engine eng;
    void SetUp() override {
        // The template is only registered here. The helpers below dereference instance(), so a
        // test calls ShowTestNative first.
        engine::world().addTemplate("KXTestCanvas", [](engine::GameObject& root) {
            auto& panel = root.world().create("TestPanel", &root.transform());
            auto& m = root.add<NativeTestManager>();
            m._rect = &engine::RectTransform::of(panel);
            m._infoText = &root.world().create("Text", &panel.transform()).add<engine::Text>();
            m._infoText->text = "默认";
            m.popSize = 100;
            m.OpenCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
        });
    }
    NativeTestManager& panel() { return *NativeTestManager::instance(); }
    float width() { return panel()._rect->size().x; }
    std::string text() { return panel()._infoText->text; }
};

TEST_F(TestPanel, OpensOverAnimaTimeWithTheGivenTextAndOnlyReplacesTheTextOnceOpen) {
    NativeTestManager::ShowTestNative("你好");
    ASSERT_NE(NativeTestManager::instance(), nullptr);
    EXPECT_EQ(text(), "你好");
    // The template's text is saved before the given one replaces it, so that a later call without
    // text can put it back.
    EXPECT_EQ(panel()._defaultInfo, "默认");
    EXPECT_TRUE(panel().PanelInOpenAnimal);
    eng.runFor(0.5f, 0.02f);
    // Halfway along the curve the width is 5 + 100 * 0.5 = 55. One frame moves it by 2, so 2.5
    // allows a little over a frame of drift.
    EXPECT_NEAR(width(), 55, 2.5f);
    eng.runFor(0.55f, 0.02f);
    EXPECT_FLOAT_EQ(width(), 105);
    EXPECT_TRUE(panel()._openPanel);
    EXPECT_FALSE(panel().PanelInOpenAnimal);
    NativeTestManager::ShowTestNative();
    EXPECT_EQ(text(), "默认");
    EXPECT_FALSE(panel().PanelInOpenAnimal);
    // It survives scene loads.
    engine::world().addScene(4, "GameScene", [](engine::World&, engine::Scene&) {});
    engine::world().load(4);
    eng.frame(0.02f);
    ASSERT_NE(NativeTestManager::instance(), nullptr);
    EXPECT_FLOAT_EQ(width(), 105);
}

TEST_F(TestPanel, ClosingDuringTheOpeningStopsItMidwayAndTheToggleWaitsForAFreshOpen) {
    NativeTestManager::ShowTestNative("x");
    eng.runFor(0.3f, 0.02f);
    // The opening stops and no closing begins, but PanelInOpenAnimal stays set. That leaves the
    // toggle below without effect until OpenPanel is called.
    panel().ClosePanel();
    const float stoppedAt = width();
    eng.runFor(1.0f, 0.02f);
    EXPECT_FLOAT_EQ(width(), stoppedAt);
    // About 35 is expected after 0.3 s. Without this check a panel that had not moved would pass
    // the comparison above.
    EXPECT_GT(stoppedAt, 5);
    EXPECT_TRUE(panel().PanelInOpenAnimal);
    panel().ChangePanelState();
    EXPECT_FALSE(panel().PanelInCloseAnimal);
    panel().OpenPanel();
    eng.runFor(1.05f, 0.02f);
    EXPECT_FLOAT_EQ(width(), 105);
    panel().ChangePanelState();  // open, no flag: closes
    eng.runFor(1.05f, 0.02f);
    EXPECT_FLOAT_EQ(width(), 5);
    EXPECT_FALSE(panel()._openPanel);
}

TEST_F(TestPanel, StandsStillWhileTheGameIsFrozen) {
    NativeTestManager::ShowTestNative("x");
    eng.runFor(0.3f, 0.02f);
    const float at = width();
    engine::time().timeScale = 0;
    eng.runFor(2, 0.02f);
    EXPECT_FLOAT_EQ(width(), at);
    engine::time().timeScale = 1;
    // 0.3 s before the freeze and 0.8 s after it make up the full second; the two frozen seconds
    // count for nothing.
    eng.runFor(0.8f, 0.02f);
    EXPECT_FLOAT_EQ(width(), 105);
}

TEST_F(TestPanel, ANonPositiveDurationIsLoggedAndThePanelJumpsToItsEnd) {
    NativeTestManager::ShowTestNative("x");
    panel().AnimaTime = 0;
    // Cuts off the opening begun by ShowTestNative and clears its flag, so that OpenPanel starts
    // from a panel at rest.
    panel().stopAllSequences();
    panel().PanelInOpenAnimal = false;
    engine::LogCapture log;
    panel().OpenPanel();
    EXPECT_TRUE(log.contains("AnimaTime"));
    // No frame has run since the call, so the jump happens inside OpenPanel.
    EXPECT_FLOAT_EQ(width(), 105);
    EXPECT_TRUE(panel()._openPanel);
}

// A side panel 40 wide when closed that opens by 200 along a straight curve in
// one second, with its arrow button's caption.
struct SidePanel : ::testing::Test {
    engine::Engine eng;
    engine::GameObject& o = engine::world().create("Side");
    // The initialiser calls make, which uses eng and o, so both must be declared above this
    // member.
    PopOutController& pop = make();
    PopOutController& make() {
        engine::RectTransform::of(o).sizeDelta = {40, 300};
        auto& p = o.add<PopOutController>();
        p.popSize = 200;
        p.OpenCurve = engine::AnimationCurve::linear(0, 0, 1, 1);
        p.Btn_text = &engine::world().create("Arrow").add<engine::Text>();
        eng.frame(0.02f);
        return p;
    }
    float width() { return engine::RectTransform::of(o).size().x; }
};

TEST_F(SidePanel, ReplaysItsMovementFromTheStartAndShowsItsStateOnTheArrow) {
    EXPECT_FLOAT_EQ(pop.initSize, 40);
    EXPECT_EQ(pop.Btn_text->text, "<");
    pop.OpenPanel();
    eng.runFor(1.05f, 0.02f);
    EXPECT_FLOAT_EQ(width(), 240);
    EXPECT_EQ(pop.Btn_text->text, ">");
    pop.OpenPanel();  // already open: plays again from the curve's start
    eng.frame(0.02f);
    // One frame into the replay the width is near 40 + 200 * 0.02 = 44; 60 would be a tenth of the
    // way.
    EXPECT_LT(width(), 60);
}

// Each movement stops the other where it is: the stopped one neither finishes
// its size nor turns the arrow, and the one asked for last ends the panel.
TEST_F(SidePanel, OpeningAndClosingEachStopTheOtherMovement) {
    struct Case {
        bool startsOpen;
        float midway;  // half a second into the second movement
        float end;
        const char* arrow;
    };
    // The second movement is measured 0.6 s in. Closing stands at 240 - 200 * 0.6 = 120, because
    // it plays from the full 240 and not from the 140 where the opening stopped; opening stands at
    // 40 + 200 * 0.6 = 160.
    for (const Case& c : {Case{false, 40 + 200 * 0.4f, 40, "<"}, Case{true, 40 + 200 * 0.6f, 240, ">"}}) {
        SCOPED_TRACE(c.startsOpen ? "closing, then opening" : "opening, then closing");
        if (c.startsOpen) {
            pop.OpenPanel();
            eng.runFor(1.05f, 0.02f);
            ASSERT_EQ(pop.Btn_text->text, ">");
        }
        c.startsOpen ? pop.ClosePanel() : pop.OpenPanel();
        eng.runFor(0.5f, 0.02f);
        c.startsOpen ? pop.OpenPanel() : pop.ClosePanel();
        eng.runFor(0.6f, 0.02f);  // the first movement would have ended by now
        EXPECT_NEAR(width(), c.midway, 5);
        EXPECT_EQ(pop.Btn_text->text, c.arrow);
        eng.runFor(0.5f, 0.02f);
        EXPECT_FLOAT_EQ(width(), c.end);
        EXPECT_EQ(pop.Btn_text->text, c.arrow);
    }
}

}  // namespace
