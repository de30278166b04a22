// The pause menu as a player opens it, with a scripted "Cancel" fed through
// the same scenario language the runner reads: the game dims behind the
// menu's buttons and every Chinese caption is in the font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;

bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }

TEST(PauseMenuShot, ACancelOpensThePauseMenuWithItsChineseButtonsOverTheDimmedGame) {
    const auto file = std::filesystem::temp_directory_path() / ("holdout-pause-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << "# any key lets the help overlay go, then the on-screen Cancel pauses\n"
                           "at 0.5 tap key.Space\n"
                           "at 3 tap touch.Cancel\n"
                           "at 3.5 expect Arcade::ManagerGame.isPause == true\n";
    const auto s = window_test::run("--seed 1 --scene 4 --scenario '" + file.string() + "' --screenshot-at 4", "pause_menu");
    std::filesystem::remove(file);
    ASSERT_TRUE(s.ok()) << s.log;
    EXPECT_NE(s.log.find("every check passed"), std::string::npos) << s.log;
    // The buttons stand in a column at the centre: 240 x 48 each at 1280x720, from y 189 down.
    EXPECT_GT(s.count(520, 185, 760, 480, white), 600) << "five captions in the column";
    // The sky above the menu is dimmed by the menu's backdrop.
    EXPECT_EQ(s.count(100, 120, 500, 170, [](Pixel p) { return p.b > 0.45f; }), 0) << "the view behind is darkened";
    EXPECT_EQ(s.log.find("has no glyph"), std::string::npos) << "every caption's characters are in the font";
}

}  // namespace
