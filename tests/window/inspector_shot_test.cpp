// The developer inspector over the game: its scene tree window lists the
// loaded scenes' objects, and the game's own HUD stays beside it.
#include <gtest/gtest.h>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;

bool light(Pixel p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; }
// The inspector's window background: near black, a touch of blue.
bool panel(Pixel p) { return p.r < 0.12f && p.g < 0.12f && p.b < 0.14f; }

TEST(InspectorShot, TheSceneTreeShowsOverTheGameWithTheHudBesideIt) {
    const auto s = window_test::run("--seed 1 --scene 4 --screenshot-at 2 --inspector", "inspector");
    ASSERT_TRUE(s.ok()) << s.log;
    // The tree window opens at the top left, 320 wide.
    const int area = 300 * 500;
    EXPECT_GT(s.count(15, 60, 315, 560, panel), area / 2) << "the tree's window is drawn";
    EXPECT_GT(s.count(15, 60, 315, 560, light), 500) << "with the objects' names in it";
    EXPECT_GT(s.count(1080, 11, 1240, 43, light), 30) << "the wave label on the right is still the game's";
}

}  // namespace
