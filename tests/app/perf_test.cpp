// The runner's own figures: frame times in, the `perf:` figures out; what a
// frame allocates is counted; and what the runner reads every frame (its
// status, the watches of a trace) takes no heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/allocations.h"
#include "app/perf.h"
#include "app/status.h"
#include "app/watch.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "modes/scene_table.h"

namespace {

using holdout::Figures;
using holdout::Perf;

double figure(const Figures& f, const std::string& name) {
    for (const auto& [n, v] : f)
        if (n == name) return v;
    ADD_FAILURE() << "no figure " << name;
    return -1;
}

constexpr double kPlaying = Perf::kWarmUp + 1;  // a runtime whose frames count

TEST(Perf, AKnownListOfFrameTimesGivesItsMedianAndP99) {
    struct Case {
        const char* what;
        std::vector<double> us;
        double mean, median, p99;
    };
    std::vector<double> oneToThousand(1000), steps(490, 200.0);
    for (size_t i = 0; i < oneToThousand.size(); ++i) oneToThousand[i] = static_cast<double>(i + 1);
    std::shuffle(oneToThousand.begin(), oneToThousand.end(), std::mt19937(7));
    steps.insert(steps.begin() + 100, 10, 10000.0);  // the slowest 1%, early in the run
    steps.insert(steps.end(), 500, 100.0);
    const Case cases[] = {
        {"1 to 1,000 µs, shuffled", oneToThousand, 500.5, 501, 991},
        // The 501st and the 991st frame of the sorted run are the first of their kind.
        {"500 frames of 100 µs, 490 of 200 and 10 of 10 ms", steps, 248, 200, 10000},
    };
    for (const Case& c : cases) {
        Perf perf(false);
        // The warm-up's frames are left out of every figure.
        for (int i = 0; i < 50; ++i) perf.add(1e6, 0, 0, Perf::kWarmUp - 1, false);
        for (double us : c.us) perf.add(us, 0, 0, kPlaying, false);
        Figures f;
        const std::vector<std::string> lines = perf.finish(1, f);
        EXPECT_DOUBLE_EQ(figure(f, "us_per_frame_mean"), c.mean) << c.what;
        // The figures are kept in buckets 1% wide.
        EXPECT_NEAR(figure(f, "us_per_frame_median"), c.median, c.median * 0.01) << c.what;
        EXPECT_NEAR(figure(f, "us_per_frame_p99"), c.p99, c.p99 * 0.01) << c.what;
        ASSERT_GE(lines.size(), 2u);
        EXPECT_NE(lines[1].find("after the first 10 s"), std::string::npos) << lines[1];
    }
}

TEST(Perf, WhatAFrameAllocatesIsCountedAndTheInputLeftOut) {
    if (holdout::allocations() < 0) GTEST_SKIP() << "allocations are not counted in this build";
    static int* volatile sink = nullptr;
    auto allocate = [](int n) {
        for (int i = 0; i < n; ++i) {
            sink = new int(i);
            delete sink;
        }
    };
    Perf perf(false);
    // 10 frames of play that allocate 3 each, and 2 that load a scene and allocate 20; the input
    // between the physics changes and the engine's frame allocates 7 every frame, uncounted.
    for (int i = 0; i < 12; ++i) {
        const bool loading = i >= 10;
        perf.begin();
        allocate(1);
        perf.pause();
        allocate(7);
        perf.resume();
        allocate(loading ? 19 : 2);
        perf.end(kPlaying, loading);
    }
    Figures f;
    perf.finish(1, f);
    EXPECT_DOUBLE_EQ(figure(f, "allocations_per_frame"), (10 * 3 + 2 * 20) / 12.0);
    EXPECT_DOUBLE_EQ(figure(f, "allocations_per_play_frame"), 3);
}

TEST(Perf, TheStatusAndTheWatchesReadEveryFrameTakeNoHeap) {
    if (holdout::allocations() < 0) GTEST_SKIP() << "allocations are not counted in this build";
    engine::setLogLevel(engine::LogLevel::Off);
    engine::Engine eng;
    content::registerContent(eng);
    ASSERT_TRUE(eng.world().load(modes::scenes::GameScene.index));
    eng.run(120, 1.0f / 60);
    engine::setLogLevel(engine::LogLevel::Info);
    holdout::StatusReader status;
    std::vector<holdout::Watch> watches;
    for (const char* n : {"wave", "kills", "zombies", "xp", "health", "time", "frame", "timeScale", "Spawning.MaxZombies",
                          "Arcade::ManagerGame.Wavenum", "objects", "pref.ZombiesKilled"}) {
        std::string error;
        watches.push_back(*holdout::Watch::parse(n, error));
        ASSERT_TRUE(watches.back().resolves(error)) << error;
    }
    auto readAll = [&] {
        double sum = status.read().zombies;
        for (holdout::Watch& w : watches) sum += w.read().number;
        return sum;
    };
    readAll();  // the first read finds the components
    const int64_t a0 = holdout::allocations();
    double seen = 0;
    for (int i = 0; i < 10; ++i) seen += readAll();
    EXPECT_EQ(holdout::allocations() - a0, 0);
    EXPECT_GT(seen, 0);
    EXPECT_GT(status.read().zombies, 0) << "zombies are out by now";
    EXPECT_EQ(status.read().scene, "GameScene");
}

}  // namespace
