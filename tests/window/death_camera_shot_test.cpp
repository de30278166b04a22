// What a player sees of "GameScene" just after dying: the free camera's view
// straight down on the body lying in the yard, not the eye's view of the sky
// over the walls, with the free camera's caption under the death label.
#include <gtest/gtest.h>

#include "tests/window/window_run.h"

namespace {

using window_test::hue;
using window_test::near;
using window_test::Pixel;
using window_test::Shot;

// Material colours as lit keep their proportions.
const Pixel kDirt = hue({0.42f, 0.33f, 0.22f});
const Pixel kUniform = hue({0.25f, 0.3f, 0.22f});

bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }

const Shot& deathShot() {
    static const Shot s = window_test::runScenario("at 0.5 tap key.Space\n"
                                                   "at 2 set Arcade::Damage.CurrentHealth 0\n"
                                                   "at 3.5 expect Arcade::Damage.PlayerIsDead == true\n",
                                                   "--seed 1 --scene 4 --screenshot-at 4", "death_camera");
    return s;
}

TEST(DeathCameraShot, AfterADeathTheScreenShowsTheFreeCameraLookingDownOnTheBody) {
    const Shot& s = deathShot();
    ASSERT_TRUE(s.ok()) << s.log;
    EXPECT_NE(s.log.find("every check passed"), std::string::npos) << s.log;
    auto dirt = [](Pixel p) { return near(hue(p), kDirt, 0.08f); };
    // The eye, 1.6 m up and looking ahead, has sky over the yard's far wall in this band.
    EXPECT_GT(s.count(400, 120, 880, 250, dirt), 480 * 130 * 9 / 10) << "the top of the picture is the yard's dirt";
    EXPECT_GT(s.count(0, 620, 1280, 720, dirt), 1280 * 100 * 9 / 10) << "and so is the bottom";
    // 5 m over the feet, the figure's shoulders (0.8 m) span about 160 pixels at the centre, under the label.
    const int body = s.count(580, 345, 700, 375, [](Pixel p) { return near(hue(p), kUniform, 0.08f); });
    EXPECT_GT(body, 120 * 30 * 9 / 10) << "the olive body lies in the middle";
    EXPECT_GT(s.count(560, 570, 720, 610, white), 100) << "the free camera's caption is up";
}

}  // namespace
