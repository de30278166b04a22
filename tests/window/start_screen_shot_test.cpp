// The title scene as the player first sees it: the menu's buttons down the
// left with their Chinese captions, the first one focused for keyboard and
// gamepad, over the title scene's view.
#include <gtest/gtest.h>

#include <string>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;

bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }
// The focus outline the window draws round the selected widget.
bool focusOutline(Pixel p) { return p.r > 0.9f && p.g > 0.75f && p.g < 0.95f && p.b < 0.45f; }

TEST(StartScreenShot, ShowsTheMenuWithChineseCaptionsAndTheFirstButtonFocused) {
    // The scene by its build index or by its name, as the headless runner takes it.
    for (const char* scene : {"1", "StartScreen"}) {
        const auto s = window_test::run(std::string("--seed 1 --scene ") + scene + " --screenshot-at 2", "start_screen");
        ASSERT_TRUE(s.ok()) << scene << ": " << s.log;
        // The menu column, left of centre at 1280x720.
        EXPECT_GT(s.count(60, 150, 400, 550, white), 400) << scene << ": the buttons' captions are written";
        EXPECT_GT(s.count(60, 150, 400, 550, focusOutline), 200) << scene << ": one button wears the focus outline";
        EXPECT_EQ(s.count(700, 0, 1280, 300, white), 0) << scene << ": the right of the view is left to the scene";
        EXPECT_EQ(s.log.find("has no glyph"), std::string::npos) << "every caption's characters are in the font";
    }
}

TEST(StartScreenShot, AnUnknownSceneIsRefusedWithTheBuildTableBeforeAWindowOpens) {
    for (const char* scene : {"Nowhere", "99"}) {
        const auto s = window_test::run(std::string("--scene ") + scene + " --screenshot-at 2", "unknown_scene");
        EXPECT_EQ(s.status, 2) << s.log;
        EXPECT_EQ(s.width, 0) << "no picture";
        EXPECT_NE(s.log.find(std::string("there is no scene \"") + scene + "\"; the build table has 0 Boot, 1 StartScreen"),
                  std::string::npos)
            << s.log;
        EXPECT_EQ(s.log.find("window: 1280x720"), std::string::npos) << "no window opened: " << s.log;
    }
}

}  // namespace
