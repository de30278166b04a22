// The channel home screen's side panel as a player sees it: closed, only its
// arrow strip at the left edge shows; half open, its buttons show up to the
// panel's moving edge and not past it; open, the privacy and "more games"
// buttons stand inside it with their captions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/window/window_run.h"

namespace {

using window_test::Pixel;
using window_test::Shot;

// At 1280x720 the 1920x1080 layout is scaled by 2/3. The panel's left edge
// stands 30 from the screen's (x 20); closed it is 60 wide (to x 60), open
// 420 (to x 300), over half a second. The "隐私政策" and "更多精彩" buttons,
// 300 x 70 centred 210 from that edge at heights 300 and 200: x 60..260,
// y 137..183 and 203..250.
constexpr int kButtonsX0 = 62, kButtonsX1 = 258;
constexpr int kPolicyY0 = 140, kPolicyY1 = 180, kMoreY0 = 206, kMoreY1 = 247;

bool caption(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }

/// Caption pixels of both buttons between columns x0 and x1.
int captions(const Shot& s, int x0, int x1) {
    return s.count(x0, kPolicyY0, x1, kPolicyY1, caption) + s.count(x0, kMoreY0, x1, kMoreY1, caption);
}

Shot homeShot(const char* name, double at, bool open) {
    const auto file = std::filesystem::temp_directory_path() / ("holdout-side-panel-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << (open ? "at 0.5 click KX_PopOutButton\n" : "at 0.5 expect shown.KX_ServicePanel == true\n");
    Shot s = window_test::run("--scene 0 --scenario '" + file.string() + "' --screenshot-at " + std::to_string(at), name);
    std::filesystem::remove(file);
    return s;
}

TEST(ServicePanelShot, ItsButtonsShowOnlyWithinThePanelAsItSlidesOpen) {
    const Shot closed = homeShot("side_panel_closed", 2, false);
    ASSERT_TRUE(closed.ok()) << closed.log;
    EXPECT_EQ(captions(closed, kButtonsX0, kButtonsX1), 0) << "nothing of the closed panel's buttons shows";

    // A quarter second into the half-second opening the eased width is half way: 240 wide, to x 180.
    const Shot half = homeShot("side_panel_half", 0.75, true);
    ASSERT_TRUE(half.ok()) << half.log;
    EXPECT_GT(captions(half, kButtonsX0, 170), 20) << "the captions' left parts inside the panel";
    EXPECT_EQ(captions(half, 192, kButtonsX1), 0) << "nothing past the panel's edge";

    const Shot open = homeShot("side_panel_open", 2, true);
    ASSERT_TRUE(open.ok()) << open.log;
    EXPECT_GT(captions(open, kButtonsX0, 160), 20);
    EXPECT_GT(captions(open, 160, kButtonsX1), 20) << "whole captions once open";
}

}  // namespace
