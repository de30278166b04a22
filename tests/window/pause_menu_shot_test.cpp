// The pause menu as a player opens it, with a scripted "Cancel" fed through
// the same scenario language the runner reads: the game dims and blurs
// behind the menu's buttons, which stay sharp, and every Chinese caption is
// in the font.
#include <gtest/gtest.h>

#include "tests/window/window_run.h"

namespace {

using window_test::edgeSpread;
using window_test::Pixel;
using window_test::Shot;

bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }

const Shot& pauseShot() {
    static const Shot s = window_test::runScenario(
        "# any key lets the help overlay go, then the on-screen Cancel pauses\n"
        "at 0.5 tap key.Space\n"
        "at 3 tap touch.Cancel\n"
        "at 3.5 expect Arcade::ManagerGame.isPause == true\n",
        "--seed 1 --scene 4 --screenshot-at 4", "pause_menu");
    return s;
}

TEST(PauseMenuShot, ACancelOpensThePauseMenuWithItsChineseButtonsOverTheDimmedGame) {
    const Shot& s = pauseShot();
    ASSERT_TRUE(s.ok()) << s.log;
    EXPECT_NE(s.log.find("every check passed"), std::string::npos) << s.log;
    // The buttons stand in a column at the centre: 240 x 48 each at 1280x720, from y 189 down.
    EXPECT_GT(s.count(520, 185, 760, 480, white), 600) << "five captions in the column";
    // The sky above the menu is dimmed by the menu's backdrop.
    EXPECT_EQ(s.count(100, 120, 500, 170, [](Pixel p) { return p.b > 0.45f; }), 0) << "the view behind is darkened";
    EXPECT_EQ(s.log.find("has no glyph"), std::string::npos) << "every caption's characters are in the font";
}

TEST(PauseMenuShot, TheViewBehindTheMenuIsOutOfFocusWhileTheMenuStaysSharp) {
    const Shot& s = pauseShot();
    ASSERT_TRUE(s.ok()) << s.log;
    // Left of the menu the top of the yard's far wall meets the sky at y 330: a
    // one-pixel step in focus, a gradient over about ten rows behind the menu.
    for (int x = 100; x < 500; x += 50)
        EXPECT_GE(edgeSpread(s, x, 300, 356), 5) << "the wall's top edge at x " << x << " is blurred";
    // The first button's top edge (y 189) over the sky, and its white caption strokes.
    for (int x : {525, 540, 740, 755}) EXPECT_LE(edgeSpread(s, x, 170, 210), 1) << "the button's edge at x " << x;
    EXPECT_GT(s.count(600, 200, 680, 230, white), 100) << "the first caption keeps its white strokes";
}

}  // namespace
