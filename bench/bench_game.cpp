// The real game frame: "GameScene" played headless by the bot, as the runner
// plays it, at the main job's size (seed 1, the scene's own pool) and with
// 500 zombies in the spawner's pool, and at the main job's size with the bot
// playing through fingers on the on-screen controls. Each iteration is one 60 Hz frame, timed
// and counted as the runner's `perf:` lines are (the engine's frame alone,
// after the first 10 s); the median, 99th percentile and heap allocations per
// frame (all; leaving out the frames that load a scene or start one; those
// made for the physics and navigation libraries) are counters beside Google
// Benchmark's mean.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/allocations.h"
#include "app/bot.h"
#include "app/watch.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/library_heap.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "engine/physics/physics_queries.h"
#include "modes/scene_table.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // the runner's first 10 s, left out of its figures too

void playGame(benchmark::State& state) {
    const int zombies = static_cast<int>(state.range(0));  // -1: the scene's own pool
    engine::setLogLevel(engine::LogLevel::Off);
    engine::Engine::Options eo;
    eo.seed = 1;
    engine::Engine eng(std::move(eo));
    content::registerContent(eng);
    engine::installHost(std::make_unique<engine::LoggingHost>());
    engine::world().load(engine::world().sceneIndex(modes::scenes::GameScene.name));
    bool sceneLoaded = false, loadedThisFrame = false, loadedLastFrame = false;
    const int hook = engine::world().onSceneLoaded([&](engine::Scene&, engine::LoadMode) {
        sceneLoaded = true;
        loadedThisFrame = true;
    });
    holdout::Bot bot;
    bot.useFingers(state.range(1) != 0);

    // One frame the runner's way: pending physics changes, the bot's input, the engine's frame.
    std::vector<float> micros;
    int64_t allocs = 0, libraryAllocs = 0, playAllocs = 0, playFrames = 0;
    auto frame = [&](bool measured) {
        engine::Physics::syncTransforms();
        bot.continueWaitingScreen();
        bot.steer();
        const int64_t a0 = holdout::allocations(), l0 = engine::library_heap::blocksTaken();
        const auto t0 = std::chrono::steady_clock::now();
        eng.frame(kFrame);
        const auto t1 = std::chrono::steady_clock::now();
        // As the runner's perf line: frames that load a scene or start one apart.
        const bool loading = loadedThisFrame || loadedLastFrame;
        loadedLastFrame = std::exchange(loadedThisFrame, false);
        if (measured) {
            const int64_t made = holdout::allocations() - a0;
            allocs += made;
            if (!loading) {
                playAllocs += made;
                ++playFrames;
            }
            libraryAllocs += engine::library_heap::blocksTaken() - l0;
            micros.push_back(std::chrono::duration<float, std::micro>(t1 - t0).count());
        }
        if (sceneLoaded && zombies >= 0) {
            sceneLoaded = false;
            std::string error;
            auto pool = holdout::Watch::parse("Spawning.MaxZombies", error);
            if (pool->resolves(error)) pool->set(std::to_string(zombies), error);
        }
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame(false);
    micros.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) frame(true);
    engine::world().removeSceneLoaded(hook);
    engine::setLogLevel(engine::LogLevel::Info);

    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["allocs_per_frame"] =
        holdout::allocations() < 0 ? -1.0 : static_cast<double>(allocs) / static_cast<double>(micros.size());
    state.counters["play_allocs_per_frame"] =
        playFrames > 0 ? static_cast<double>(playAllocs) / static_cast<double>(playFrames) : 0.0;
    // Of all, the ones Bullet, Recast and Detour made.
    state.counters["library_allocs_per_frame"] = static_cast<double>(libraryAllocs) / static_cast<double>(micros.size());
}

}  // namespace

// A: the main job, 50 s of play after the warm-up (`holdout --seed 1 --seconds 60`).
BENCHMARK(playGame)->Name("GameScene/main_job")->Args({-1, 0})->Iterations(3000)->Unit(benchmark::kMicrosecond);
// A played by fingers: the stick's thumb, drags on the look pad, fingers on
// the buttons, as `holdout --seed 1 --seconds 60 --bot-input touch`.
BENCHMARK(playGame)
    ->Name("GameScene/main_job_fingers")
    ->Args({-1, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
// B: 500 zombies, 110 s: long enough for the pack to pile onto the player,
// kill them and for the game to start over, so pile-ups and restarts are in
// the figures. As `holdout --seed 1 --seconds 120 --zombies 500`.
BENCHMARK(playGame)->Name("GameScene/zombies")->Args({500, 0})->Iterations(6600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
