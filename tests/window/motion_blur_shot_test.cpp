// The motion blur a flashbang leaves on the player's eye: the view smears
// over the frames before. Scripted without the flash's white overlay: the
// scenario sets the blur the effect fades from, then snaps the camera's zoom
// so the yard's far wall jumps in the picture and is drawn back over a few
// frames as the weapon restores the field of view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/window/window_run.h"

namespace {

using window_test::edgeSpread;
using window_test::Shot;

Shot zoomShot(const char* blur, const std::string& api) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("holdout-motion-blur-" + std::string(blur) + "-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << "at 0.5 tap key.Space\n"
                           "at 2 set FlashbangEffectScript.motionBlurValue "
                        << blur << "\n"
                                   "at 2.9 set MainCamera/Camera.fieldOfView 30\n"
                                   "at 2.9 expect MainCamera/Camera.fieldOfView < 40\n";
    Shot s = window_test::run(api + " --seed 1 --scene 4 --scenario '" + file.string() + "' --screenshot-at 3",
                              std::string("motion_blur_") + blur);
    std::filesystem::remove(file);
    return s;
}

TEST(MotionBlurShot, AZoomSmearsTheWallsEdgeOnlyWhileTheBlurIsOn) {
    const struct {
        const char* blur;
        const char* api;  // the trail is kept in half floats, which OpenGL ES renders into only by extension
        int least, most;  // rows the wall's top edge spreads over, left of the weapon
    } cases[] = {{"0", "", 0, 1}, {"0.9", "", 4, 40}, {"0.9", "--gles", 4, 40}};
    for (const auto& c : cases) {
        const Shot s = zoomShot(c.blur, c.api);
        ASSERT_TRUE(s.ok()) << s.log;
        EXPECT_NE(s.log.find("every check passed"), std::string::npos) << s.log;
        for (int x = 100; x < 500; x += 100) {
            const int spread = edgeSpread(s, x, 280, 356);
            EXPECT_GE(spread, c.least) << "blur " << c.blur << c.api << ", x " << x;
            EXPECT_LE(spread, c.most) << "blur " << c.blur << c.api << ", x " << x;
        }
    }
}

}  // namespace
