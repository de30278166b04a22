// The single-clip player: a shooting target falling over and a spinning barrel.
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/core/engine.h"

namespace {

using engine::LegacyAnimation;

constexpr float kFrame = 0.02f;

class LegacyAnimationTest : public ::testing::Test {
protected:
    engine::Engine eng;
    engine::GameObject& obj = engine::world().create("Target");
    LegacyAnimation& anim = obj.add<LegacyAnimation>();
    void SetUp() override {
        anim.addClip("target_down", 0.5f);
        anim.addClip("target_up", 0.5f);
        // The looping clip is shorter than the others so that a test can take it round more than
        // once in a few frames.
        anim.addClip("spin", 0.2f, true);
    }
};

TEST_F(LegacyAnimationTest, ClipPlaysToItsEndInGameTime) {
    EXPECT_FALSE(anim.isPlaying());
    EXPECT_TRUE(anim.play("target_down"));
    EXPECT_TRUE(anim.isPlaying("target_down"));
    EXPECT_FALSE(anim.isPlaying("target_up"));

    eng.clock().timeScale = 0;
    // These 50 frames would be a full second, twice the clip, if the clip followed real time.
    eng.run(50, kFrame);
    EXPECT_TRUE(anim.isPlaying("target_down")) << "paused game, paused clip";
    eng.clock().timeScale = 1;

    // 24 frames make 0.48 s of the 0.5 s clip, and the 25th reaches its end. The frozen frames
    // before do not count.
    eng.run(24, kFrame);
    EXPECT_TRUE(anim.isPlaying("target_down"));
    eng.run(1, kFrame);
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(LegacyAnimationTest, ReplayingDoesNotRewindAndAnotherClipTakesOver) {
    anim.play("spin");
    // 0.5 s is two and a half rounds of the 0.2 s clip, so a player that ignored the loop flag
    // would have stopped.
    eng.run(25, kFrame);  // a looping clip goes round
    EXPECT_TRUE(anim.isPlaying("spin"));
    float t = anim.time();
    anim.play("spin");
    EXPECT_FLOAT_EQ(anim.time(), t);

    anim.play("target_up");
    EXPECT_FALSE(anim.isPlaying("spin"));
    EXPECT_FLOAT_EQ(anim.time(), 0.0f);
    anim.stop("spin");  // not playing: no effect
    EXPECT_TRUE(anim.isPlaying("target_up"));
    anim.stop();
    EXPECT_FALSE(anim.isPlaying());
}

TEST_F(LegacyAnimationTest, DefaultClipDeactivationAndMistakes) {
    engine::LogCapture logs;
    EXPECT_FALSE(anim.play()) << "no default clip yet";
    // The default is a clip name looked up when play() is called without one; adding clips does
    // not choose a default by itself.
    anim.clip = "spin";
    EXPECT_TRUE(anim.play());
    obj.setActive(false);
    EXPECT_FALSE(anim.isPlaying());
    // A deactivated object stops its clip and refuses new ones with false and a log line.
    EXPECT_FALSE(anim.play("spin"));
    obj.setActive(true);
    EXPECT_FALSE(anim.play("target_dwn"));
    EXPECT_FALSE(anim.play("target_dwn"));
    // Two failed calls with the same name leave a single line.
    EXPECT_EQ(logs.count("LegacyAnimation on 'Target' has no clip \"target_dwn\""), 1);
    EXPECT_TRUE(logs.contains("has no default clip"));
    EXPECT_TRUE(logs.contains("is not enabled"));
}

}  // namespace
