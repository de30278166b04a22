// The Arcade manager's and the player health's main numbers, each read where
// the player sees it: the wave label, the level, the bar, the health number.
#include <gtest/gtest.h>

#include "tests/modes/play_scene.h"

namespace {
using testing_play::PlayScene;

TEST(ArcadeMainPaths, WavesComeEvery120SecondsNotAtTheMinute) {
    PlayScene s;
    s.runFor(5.2f);  // past the first wave's hold
    for (float mark : {60.0f, 90.0f}) {
        s.gm->timer = mark;
        s.step();
        EXPECT_EQ(s.waveLabel->text, "波动: 1") << mark;
    }
    s.gm->timer = 120;
    s.step();
    EXPECT_EQ(s.waveLabel->text, "波动: 2");
}

TEST(ArcadeMainPaths, AtTheTopLevelAKillThatWouldFillTheBarRaisesNothing) {
    PlayScene s;
    s.gm->MaxXP = 1000;
    s.gm->timer = 10;
    s.gm->updating = true;  // held: no drain before the kill is counted
    s.gm->previousValue = 0.995f;
    s.gm->KillCount = 1;
    s.step();
    EXPECT_EQ(s.gm->MaxXP, 1000);
    EXPECT_FALSE(s.banner->activeSelf());
}

TEST(ArcadeMainPaths, TheBarDrainsInOneHundredthOfTheLevelsDistanceFromTheTopPerSecond) {
    // Level 500: (1000 - 500) / 10 = 50 s for a full bar, so a second takes 0.02.
    PlayScene s;
    s.gm->MaxXP = 500;
    s.gm->previousValue = 0.5f;
    s.step();
    const float before = s.xpBar->fillAmount();
    s.step(50);  // one second
    EXPECT_NEAR(s.xpBar->fillAmount(), before - 1.0f / 50, 1e-4f);
}

TEST(ArcadeMainPaths, TheLoopWaitsForTheMenuToCloseWhenTheIntroEndsBehindIt) {
    PlayScene s;
    s.step(10);
    s.gm->ToggleMenu();
    s.intro->stop();  // the intro runs out while the menu is open
    s.step(20);
    EXPECT_FALSE(s.loop->isPlaying());
    s.gm->ToggleMenu();
    s.step();
    EXPECT_TRUE(s.loop->isPlaying());
}

TEST(PlayerHealthMainPaths, TheNumberIsRoundedAndTheBarMeasuresHundredPointsWhateverTheMaximum) {
    PlayScene s;
    const struct {
        float health;
        const char* shown;
    } numbers[] = {{96.6f, "97"}, {96.4f, "96"}, {2.5f, "3"}};
    for (const auto& n : numbers) {
        s.dmg->CurrentHealth = n.health;
        s.step();
        EXPECT_EQ(s.healthText->text, n.shown) << n.health;
    }
    s.dmg->MaxHealth = 200;
    s.dmg->CurrentHealth = 50;
    s.step();
    EXPECT_FLOAT_EQ(s.healthBar->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(s.healthBar->color.r, 0.25f);  // the colour darkens by the maximum
}

}  // namespace
