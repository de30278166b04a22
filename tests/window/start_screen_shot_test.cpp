// The title scene as the player first sees it: the menu's buttons down the
// left with their Chinese captions, the first one focused for keyboard and
// gamepad, over the title scene's view.
#include <gtest/gtest.h>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;

bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }
// The focus outline the window draws round the selected widget.
bool focusOutline(Pixel p) { return p.r > 0.9f && p.g > 0.75f && p.g < 0.95f && p.b < 0.45f; }

TEST(StartScreenShot, ShowsTheMenuWithChineseCaptionsAndTheFirstButtonFocused) {
    const auto s = window_test::run("--seed 1 --scene 1 --screenshot-at 2", "start_screen");
    ASSERT_TRUE(s.ok()) << s.log;
    // The menu column, left of centre at 1280x720.
    EXPECT_GT(s.count(60, 150, 400, 550, white), 400) << "the buttons' captions are written";
    EXPECT_GT(s.count(60, 150, 400, 550, focusOutline), 200) << "one button wears the focus outline";
    EXPECT_EQ(s.count(700, 0, 1280, 300, white), 0) << "the right of the view is left to the scene";
    EXPECT_EQ(s.log.find("has no glyph"), std::string::npos) << "every caption's characters are in the font";
}

}  // namespace
