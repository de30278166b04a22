// The window in phone mode: the on-screen controls drawn over the game, half
// transparent, a control under a finger brighter than the rest, and none of
// them drawn at a desk, where the keyboard and mouse play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;
using window_test::Shot;

// At 1200x540 the 1920x1080 layout is scaled by 0.559. The aim button (120
// across, 420 in from the right edge and 260 up from the bottom) stands at
// x 965, y 395 from the top; the reload button above it at y 316; the stick
// waits at x 140, y 367.
constexpr int kButtonX = 965, kAimY = 395, kReloadY = 316, kStickX = 140, kStickY = 367;
constexpr int kReach = 36;  // a little more than a button's ring

// A control's light ring over the game: half transparent at rest, nearly
// opaque under a finger.
bool shown(Pixel p) { return p.r > 0.55f && p.g > 0.55f && p.b > 0.55f; }
bool pressed(Pixel p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; }

Shot thumbsShot(const std::string& mode, const char* name) {
    const auto file = std::filesystem::temp_directory_path() / ("holdout-thumbs-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << "at 14.5 finger 1 down 250 310\n"
                           "at 14.7 finger 1 move 300 400\n"
                           "at 14.8 finger 2 down 1500 260\n";
    Shot shot = window_test::run("--seed 1 --scene 4 --size 1200x540 " + mode + " --scenario '" + file.string() +
                                     "' --screenshot-at 15",
                                 name);
    std::filesystem::remove(file);
    return shot;
}

template <class F>
int around(const Shot& s, int x, int y, F test) {
    return s.count(x - kReach, y - kReach, x + kReach, y + kReach, test);
}

TEST(TouchShot, ThePhoneModeDrawsTheControlsAndAFingersControlBrighter) {
    const Shot phone = thumbsShot("--touch", "touch_phone");
    ASSERT_TRUE(phone.ok()) << phone.log;
    ASSERT_EQ(phone.width, 1200);
    EXPECT_GT(around(phone, kButtonX, kReloadY, shown), 40) << "an idle button's ring shows";
    EXPECT_LT(around(phone, kButtonX, kReloadY, pressed), 5) << "half transparent";
    EXPECT_GT(around(phone, kButtonX, kAimY, pressed), 40) << "the aim button under the finger is drawn brighter";
    EXPECT_GT(around(phone, kStickX, kStickY, shown), 40) << "the stick's ring";

    const Shot desk = thumbsShot("", "touch_desk");
    ASSERT_TRUE(desk.ok()) << desk.log;
    EXPECT_LT(around(desk, kButtonX, kReloadY, shown), 5) << "no controls at a desk";
    EXPECT_LT(around(desk, kStickX, kStickY, shown), 5);
}

}  // namespace
