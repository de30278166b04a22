// The `holdout` program as the README runs it: the Arcade scene played
// headless, a status line every few seconds of game time, a closing summary,
// and the same output for the same seed.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "modes/damage.h"

namespace {

// One program run. The Arcade death counter lives as long as the program, so a
// run inside this test program starts it from zero as a fresh `holdout` would.
std::string play(std::vector<std::string> args) {
    Arcade::Damage::timesDied = 0;
    args.insert(args.begin(), "holdout");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = holdout::runMain(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0) << out;
    return out;
}

// The lines of a run's output without the `perf:` lines, which measure the
// machine rather than the game.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("perf: ", 0) != 0) v.push_back(l);
    return v;
}

TEST(Runner, PrintsAStatusLineEveryFewGameSecondsThenASummaryAndRepeatsItselfForASeed) {
    const std::vector<std::string> args = {"--seed", "5", "--seconds", "30", "--frame-time", "0.02", "--status-every", "5"};
    const std::string first = play(args);
    const auto out = lines(first);
    ASSERT_FALSE(out.empty());

    // t=   5.0s scene=GameScene wave=1 zombies=3 kills=0 level=100 best=0 health=100.0
    const std::regex status(
        R"(t= *([0-9.]+)s scene=GameScene wave=([0-9]+) zombies=([0-9]+) kills=([0-9]+) level=([0-9]+) best=([0-9]+) health=[0-9.]+( dead)?)");
    std::vector<double> times;
    int lastKills = 0;
    for (const std::string& l : out) {
        std::smatch m;
        if (!std::regex_match(l, m, status)) continue;
        times.push_back(std::stod(m[1]));
        EXPECT_GE(std::stoi(m[2]), 1) << l;
        EXPECT_LE(std::stoi(m[3]), 31) << l << ": more out than the pools hold (30 zombies, 1 boss)";
        EXPECT_GE(std::stoi(m[5]), 100) << l;
        lastKills = std::stoi(m[4]);
    }
    ASSERT_EQ(times.size(), 6u) << first;
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 5.0 * double(i + 1), 0.05) << first;
    EXPECT_EQ(out.back().rfind("summary: ", 0), 0u) << out.back();
    EXPECT_NE(out.back().find("30.0 s of game time"), std::string::npos) << out.back();
    EXPECT_NE(out.back().find(", kills " + std::to_string(lastKills) + ","), std::string::npos) << out.back();

    EXPECT_EQ(lines(play(args)), out) << "the same seed plays the same game";
}

}  // namespace
