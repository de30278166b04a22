/*
 * Checks the arithmetic that places UI rectangles: the canvas scale for a screen, rectangles built
 * from anchors and parents, and canvas group values combined down the tree. Expected numbers are
 * written in canvas units and multiplied by the scale where a screen rectangle is read. Screen y
 * grows upwards, and a parent's size has to be known before its children's edges can be placed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

struct Layout : ::testing::Test {
    Engine engine;
    GameObject& make(const char* name, Transform* parent = nullptr) { return engine.world().create(name, parent); }
};

TEST_F(Layout, ScalerMatchesWidthHeightOrABlend) {
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {1280, 720};
    struct Case { Vec2 screen; ScreenMatchMode mode; float match, scale; };
    // At 2560x720 the width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1. Match 0
    // takes the width and 1 the height, while 0.5 blends them as powers: 2^0.5 * 1^0.5 = sqrt(2).
    // Expand takes the smaller ratio, Shrink the larger.
    const Case cases[] = {
        {{1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {{2560, 720}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(2.0f)},
        {{2560, 720}, ScreenMatchMode::Expand, 0, 1},
        {{2560, 720}, ScreenMatchMode::Shrink, 0, 2},
        {{0, 0}, ScreenMatchMode::MatchWidthOrHeight, 0, 1},  // no screen yet
    };
    for (const Case& c : cases) {
        s.screenMatchMode = c.mode;
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.scaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
}

TEST_F(Layout, RectanglesFollowAnchorsAndParents) {
    UiSystem::get().screenSize = {1920, 1080};
    GameObject& root = make("KX_PausePanelManager");
    root.add<Canvas>();
    CanvasScaler& scaler = root.add<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};
    // The root rectangle is the screen divided by the scale: 1920 / 1.5 = 1280 and 1080 / 1.5 =
    // 720.
    EXPECT_EQ(root.add<RectTransform>().size(), (Vec2{1280, 720}));

    GameObject& panel = make("TipPanel", &root.transform());
    RectTransform& p = panel.add<RectTransform>();
    p.sizeDelta = {800, 600};
    // The rectangle is given around the object's own centre, so it starts at minus half the size.
    EXPECT_EQ(p.rect(), (Rect{-400, -300, 800, 600}));

    // A button 63 above the panel's bottom edge, 225 × 75.
    GameObject& button = make("Button", &panel.transform());
    RectTransform& b = button.add<RectTransform>();
    b.setSize({225, 75});
    b.setInsetAndSizeFromParentEdge(RectEdge::Bottom, 63, 75);
    const Rect r = b.screenRect();
    // The panel's bottom edge is at 540 - 450 = 90 pixels, and the inset adds 63 * 1.5 = 94.5,
    // giving 184.5.
    EXPECT_NEAR(r.yMin(), (540 - 300 * 1.5f) + 63 * 1.5f, 1e-3f);
    EXPECT_NEAR(r.width, 225 * 1.5f, 1e-3f);
    EXPECT_NEAR(r.center().x, 960, 1e-3f);

    // Anchored to the top-left corner, 5 units in, with no size.
    GameObject& email = make("KX_EmailManager", &panel.transform());
    RectTransform& e = email.add<RectTransform>();
    e.setInsetAndSizeFromParentEdge(RectEdge::Left, 5, 0);
    e.setInsetAndSizeFromParentEdge(RectEdge::Top, 5, 0);
    EXPECT_EQ(e.size(), (Vec2{0, 0}));
    // From the panel's left edge at 960 - 600 = 360, 5 units in gives 367.5; from its top edge at
    // 990, 5 units down gives 982.5.
    EXPECT_NEAR(e.screenRect().x, 960 - 400 * 1.5f + 5 * 1.5f, 1e-3f);
    EXPECT_NEAR(e.screenRect().y, 540 + 300 * 1.5f - 5 * 1.5f, 1e-3f);

    // Stretched children take the parent's size; the size helpers keep the anchors.
    GameObject& text = make("Text", &panel.transform());
    RectTransform& t = text.add<RectTransform>();
    t.stretchToParent();
    EXPECT_EQ(t.size(), (Vec2{800, 600}));
    t.setSizeWithCurrentAnchors(RectAxis::Horizontal, 600);
    EXPECT_EQ(t.size(), (Vec2{600, 600}));
    // For a stretched axis sizeDelta is the difference from the parent: 600 - 800 = -200, taken
    // evenly as 100 from each side.
    EXPECT_EQ(t.sizeDelta, (Vec2{-200, 0}));
    // Only the lower-left corner moves: the width becomes 800 - 10 - 100 = 690 and the height 600
    // - 20 = 580.
    t.setOffsetMin({10, 20});
    EXPECT_EQ(t.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(t.size(), (Vec2{690, 580}));  // the right edge stays 100 in
}

TEST_F(Layout, CanvasGroupsCombineDownTheTree) {
    GameObject& outer = make("Outer");
    GameObject& inner = make("Inner", &outer.transform());
    CanvasGroup& a = outer.add<CanvasGroup>();
    CanvasGroup& b = inner.add<CanvasGroup>();
    a.setAlpha(0.5f);
    b.setAlpha(1.5f);  // clamps to 1
    EXPECT_FLOAT_EQ(b.alpha(), 1);
    b.setAlpha(0.5f);
    // Alphas multiply down the tree: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaOf(inner), 0.25f);
    a.interactable = false;
    EXPECT_FALSE(CanvasGroup::allowsInteraction(inner));
    // Cuts the inner group off from the outer one, so both the outer lock and the outer alpha stop
    // counting.
    b.ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::allowsInteraction(inner));
    EXPECT_FLOAT_EQ(CanvasGroup::alphaOf(inner), 0.5f);
}

}  // namespace
