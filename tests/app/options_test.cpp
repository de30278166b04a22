#include <gtest/gtest.h>

#include "app/runner.h"
#include "app/window_options.h"

namespace {

TEST(RunnerOptions, ParsesValuesAndRejectsNonsenseWithAMessage) {
    std::string err;
    auto o = holdout::parseOptions({"--seed", "7", "--seconds", "30", "--frame-time", "0.02", "--no-bot"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_FLOAT_EQ(o->seconds, 30.0f);
    EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
    EXPECT_FALSE(o->bot);
    // Seeds are whole numbers read exactly, past what a double holds.
    o = holdout::parseOptions({"--seed", "9007199254740993"}, err);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 9007199254740993u);
    o = holdout::parseOptions({"--bot-input", "touch"}, err);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->botFingers);

    struct Bad {
        std::vector<std::string> args;
        const char* mentions;
    };
    for (const Bad& b : {Bad{{"--seed"}, "needs a value"}, Bad{{"--seed", "x"}, "--seed"},
                         Bad{{"--seconds", "-5"}, "--seconds"}, Bad{{"--frame-time", "nan"}, "--frame-time"},
                         Bad{{"--frame-time", "10"}, "--frame-time"}, Bad{{"--scene", "1.5"}, "--scene"}, Bad{{"--seed", "-1"}, "whole number"},
                         Bad{{"--seed", "18446744073709551616"}, "--seed"}, Bad{{"--prefs"}, "needs a value"}, Bad{{"--prefs", ""}, "is not a file"},
                         Bad{{"--prefs", ":memory:"}, "is not a file"},
                         Bad{{"--bot-input", "thumbs"}, "named, touch"}, Bad{{"--touch-screen", "yes"}, "on or off"},
                         Bad{{"--bogus"}, "unknown option"}}) {
        err.clear();
        EXPECT_FALSE(holdout::parseOptions(b.args, err)) << b.args[0];
        EXPECT_NE(err.find(b.mentions), std::string::npos) << err;
    }
}

// The window takes a scene the way the runner does: a build index or a name,
// and refuses the same malformed values with the same reason.
TEST(RunnerOptions, TheWindowTakesTheSceneAsTheRunnerDoes) {
    for (const char* scene : {"4", "StartScreen", "Tutorial", "0"}) {
        std::string err, werr;
        auto o = holdout::parseOptions({"--scene", scene}, err);
        auto w = holdout::parseWindowOptions({"--scene", scene}, werr);
        ASSERT_TRUE(o) << err;
        ASSERT_TRUE(w) << werr;
        EXPECT_EQ(o->scene, scene);
        EXPECT_EQ(w->scene, scene);
    }
    std::string werr;
    EXPECT_EQ(holdout::parseWindowOptions({}, werr)->scene, "GameScene") << "Arcade by default";
    for (const char* bad : {"1.5", "", "1001", "4x"}) {
        std::string err, werr;
        EXPECT_FALSE(holdout::parseOptions({"--scene", bad}, err)) << bad;
        EXPECT_FALSE(holdout::parseWindowOptions({"--scene", bad}, werr)) << bad;
        EXPECT_NE(werr.find("--scene"), std::string::npos) << werr;
        EXPECT_NE(werr.find(err.substr(err.find(": ") + 2)), std::string::npos) << err << " / " << werr;
    }
}

}  // namespace
