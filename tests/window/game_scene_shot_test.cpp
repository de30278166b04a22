// What a player sees of "GameScene" at a fixed seed: the yard's ground under
// the sky, zombies walking in, and the HUD's health bar and kill label in
// their corners, with every Chinese character found in the font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/window/window_run.h"

namespace {

using window_test::hue;
using window_test::near;
using window_test::Pixel;
using window_test::Shot;

// At 1280x720 the HUD's 1920x1080 layout is scaled by 2/3 about the centre.
// Health bar: 340x28 at (-730, -470) from the centre -> x 40..267, y 664..683.
// Kill label: 360x48 at (-760, 500) -> x 13..253, y 11..43.
constexpr int kBarX0 = 50, kBarX1 = 255, kBarY0 = 667, kBarY1 = 680;
constexpr int kKillsX0 = 13, kKillsX1 = 253, kLabelY0 = 11, kLabelY1 = 43;
constexpr int kEmptyX0 = 300, kEmptyX1 = 560;  // sky between the kill label and the clock
// First weapon slot: 140x80 at (-240, -470) -> x 433..527, y 647..700.
// Grenade icon: 70x70 at (520, -455) -> x 963..1010, y 640..687.
constexpr int kSlotX0 = 433, kSlotX1 = 527, kSlotY0 = 647, kSlotY1 = 700;
constexpr int kGrenadeX0 = 963, kGrenadeX1 = 1010, kGrenadeY0 = 640, kGrenadeY1 = 687;

// Material colours as lit by grey light keep their proportions.
const Pixel kDirt = hue({0.42f, 0.33f, 0.22f});
const Pixel kSkins[] = {hue({0.78f, 0.80f, 0.72f}), hue({0.52f, 0.58f, 0.40f}), hue({0.66f, 0.35f, 0.32f})};

bool red(Pixel p) { return p.r > 0.85f && p.g < 0.15f && p.b < 0.15f; }
bool white(Pixel p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; }
bool dark(Pixel p) { return p.r < 0.3f && p.g < 0.3f && p.b < 0.3f; }

const Shot& gameShot() {
    static const Shot s = window_test::run("--seed 1 --scene 4 --screenshot-at 15", "game_scene");
    return s;
}

TEST(GameSceneShot, ShowsTheGroundUnderTheSkyAndZombiesComingIn) {
    const Shot& s = gameShot();
    ASSERT_TRUE(s.ok()) << s.log;
    ASSERT_EQ(s.width, 1280);
    ASSERT_EQ(s.height, 720);
    // Offscreen, or on the X display the suite was given (SDL would fall back to offscreen unasked).
    const char* display = std::getenv("HOLDOUT_WINDOW_ON_X") ? "on the x11 display" : "on the offscreen display";
    EXPECT_NE(s.log.find(display), std::string::npos) << s.log;
    // Left of the weapon and above the health bar.
    const int groundArea = 320 * 130;
    EXPECT_GT(s.count(100, 470, 420, 600, [](Pixel p) { return near(hue(p), kDirt, 0.08f); }), groundArea * 9 / 10)
        << "the lower left of the view is the yard's dirt";
    EXPECT_GT(s.count(400, 120, 880, 250, [](Pixel p) { return p.b > p.r + 0.05f; }), 480 * 130 * 9 / 10)
        << "above the walls is sky";
    const int zombiePixels = s.count(0, 330, 1280, 470, [](Pixel p) {
        for (const Pixel& skin : kSkins)
            if (near(hue(p), skin, 0.04f)) return true;
        return false;
    });
    EXPECT_GT(zombiePixels, 40) << "zombies in their skin colours stand along the horizon";
}

TEST(GameSceneShot, TheHudShowsTheHealthBarAndTheKillLabelInTheirCorners) {
    const Shot& s = gameShot();
    ASSERT_TRUE(s.ok()) << s.log;
    const int barArea = (kBarX1 - kBarX0) * (kBarY1 - kBarY0);
    EXPECT_GT(s.count(kBarX0, kBarY0, kBarX1, kBarY1, red), barArea * 95 / 100) << "the health bar is full red";
    EXPECT_EQ(s.count(kBarX0, kBarY0 - 20, kBarX1, kBarY0 - 8, red), 0) << "and nothing red sits above it";
    EXPECT_GT(s.count(kKillsX0, kLabelY0, kKillsX1, kLabelY1, white), 60) << "the kill label is written top left";
    EXPECT_LT(s.count(kEmptyX0, kLabelY0, kEmptyX1, kLabelY1, white), 5) << "with sky beside it";
    EXPECT_EQ(s.log.find("has no glyph"), std::string::npos) << "every character of the labels is in the font";
}

// The slot and the grenade show their pictures: a light weapon on the slot's
// dark ground, a light grenade with the yard round it, not plain white squares.
TEST(GameSceneShot, TheWeaponSlotAndTheGrenadeShowTheirPictures) {
    const Shot& s = gameShot();
    ASSERT_TRUE(s.ok()) << s.log;
    const int slotArea = (kSlotX1 - kSlotX0) * (kSlotY1 - kSlotY0);
    const int slotWhite = s.count(kSlotX0, kSlotY0, kSlotX1, kSlotY1, white);
    EXPECT_GT(slotWhite, slotArea / 10) << "the rifle is drawn light";
    EXPECT_LT(slotWhite, slotArea / 2) << "within the slot, not filling it";
    EXPECT_GT(s.count(kSlotX0, kSlotY0, kSlotX1, kSlotY1, dark), slotArea / 4) << "on the slot's dark ground";
    const int grenadeArea = (kGrenadeX1 - kGrenadeX0) * (kGrenadeY1 - kGrenadeY0);
    const int grenadeWhite = s.count(kGrenadeX0, kGrenadeY0, kGrenadeX1, kGrenadeY1, white);
    EXPECT_GT(grenadeWhite, grenadeArea / 10) << "the grenade is drawn light";
    EXPECT_LT(grenadeWhite, grenadeArea / 2) << "its shape, with the yard round it";
    EXPECT_EQ(s.log.find("has no picture"), std::string::npos) << "every sprite shown has its picture";
}

}  // namespace
