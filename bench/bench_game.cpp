// The real game frame: "GameScene" played headless, as the runner plays it.
// Each iteration is one 60 Hz frame, timed and counted as the runner's
// `perf:` lines are (the engine's work of the frame, the physics changes
// applied before the input included, after the first 10 s).
//
// - GameScene/main_job: the bot plays seed 1 with the scene's own spawner.
// - GameScene/main_job_fingers: the same, the bot playing only through fingers on
//   the on-screen controls (`--bot-input touch`).
// - GameScene/horde/N: N zombies out at once (`--zombies N`), the bot off and
//   the player standing where the scene puts them, kept alive, so the pack
//   walks up and piles onto them; then the scene is loaded again over the pile.
//
// Counters beside Google Benchmark's mean: median, 99th percentile and worst
// frame; heap allocations per frame (all; leaving out the frames that load a
// scene or start one; those made for the physics and navigation libraries);
// those of the last 20 s alone, with the pack standing on the player;
// zombies out and within 10 m of the player at the end; the frames that load
// the scene over the pile and start it; peak resident memory of the process
// so far. The bare-library floors the game is held against (bench/floor/)
// are cases of this program too; run them with the game cases, interleaved:
//   bench_game --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/allocations.h"
#include "app/bot.h"
#include "app/horde.h"
#include "bench/frame_figures.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/library_heap.h"
#include "engine/core/log.h"
#include "engine/host/host.h"
#include "engine/host/logging_host.h"
#include "engine/physics/physics_queries.h"
#include "modes/damage.h"
#include "modes/scene_table.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;  // the runner's first 10 s, left out of its figures too
constexpr float kNear = 10;         // metres from the player that count as the pile
constexpr size_t kStandingFrames = 1200;  // the last 20 s of a horde's run

struct Play {
    int zombies;           // -1: the scene's own spawner, with the bot
    bool fingers = false;  // the bot plays through the on-screen controls
    bool bot() const { return zombies < 0; }
};

class GameRun {
public:
    explicit GameRun(Play p) : play_(p) {
        engine::setLogLevel(engine::LogLevel::Off);
        engine::Engine::Options eo;
        eo.seed = 1;
        eng_ = std::make_unique<engine::Engine>(std::move(eo));
        content::registerContent(*eng_);
        engine::installHost(std::make_unique<engine::LoggingHost>());
        hook_ = engine::world().onSceneLoaded([this](engine::Scene&, engine::LoadMode) {
            sceneLoaded_ = true;
            loadedThisFrame_ = true;
        });
        bot_.useFingers(p.fingers);
        load();
    }
    ~GameRun() {
        engine::world().removeSceneLoaded(hook_);
        engine::setLogLevel(engine::LogLevel::Info);
    }

    void load() { engine::world().load(engine::world().sceneIndex(modes::scenes::GameScene.name)); }

    /// One frame the runner's way: pending physics changes, the bot's input, the engine's frame.
    /// The bot's part is left out of the time and the counts.
    void frame(bench::FrameFigures* into) {
        const int64_t a0 = holdout::allocations(), l0 = engine::library_heap::blocksTaken();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Physics::syncTransforms();
        const auto synced = std::chrono::steady_clock::now();
        const int64_t a1 = holdout::allocations(), l1 = engine::library_heap::blocksTaken();
        // Screens that hold the game until the player acts are answered, with the bot or without.
        bot_.continueWaitingScreen();
        if (play_.bot()) bot_.steer();
        else if (auto* d = player_.get()) d->CurrentHealth = kImmortal;
        const int64_t a2 = holdout::allocations(), l2 = engine::library_heap::blocksTaken();
        const auto t2 = std::chrono::steady_clock::now();
        eng_->frame(kFrame);
        const auto t3 = std::chrono::steady_clock::now();
        // As the runner's perf line: frames that load a scene or start one apart.
        const bool loading = loadedThisFrame_ || loadedLastFrame_;
        loadedLastFrame_ = std::exchange(loadedThisFrame_, false);
        if (into) syncMicros += std::chrono::duration<double, std::micro>(synced - t0).count();
        if (into)
            into->add(std::chrono::duration<double, std::micro>((synced - t0) + (t3 - t2)).count(),
                      (a1 - a0) + (holdout::allocations() - a2), (l1 - l0) + (engine::library_heap::blocksTaken() - l2),
                      loading);
        if (sceneLoaded_) started();
    }

    double syncMicros = 0;  // of the frames counted, the part spent applying physics changes before the input
    /// Active zombies, and those of them within `kNear` of the player.
    std::pair<int, int> pack() const {
        int out = 0, near = 0;
        const auto* d = player_.get();
        for (engine::GameObject* z : engine::world().findAllWithTag("Zombie")) {
            if (!z->activeInHierarchy()) continue;
            ++out;
            if (d && engine::distance(z->transform().position(), d->transform().position()) < kNear) ++near;
        }
        return {out, near};
    }

private:
    static constexpr float kImmortal = 1e9f;

    void started() {
        sceneLoaded_ = false;
        player_ = engine::world().findFirst<Arcade::Damage>();
        if (play_.zombies < 0) return;
        std::string error;
        holdout::setHorde(play_.zombies, error);
    }

    Play play_;
    std::unique_ptr<engine::Engine> eng_;
    holdout::Bot bot_;
    engine::Ref<Arcade::Damage> player_;
    int hook_ = 0;
    bool sceneLoaded_ = false, loadedThisFrame_ = false, loadedLastFrame_ = false;
};

void playGame(benchmark::State& state) {
    GameRun run({static_cast<int>(state.range(0)), state.range(1) != 0});
    for (int i = 0; i < kWarmUpFrames; ++i) run.frame(nullptr);
    bench::FrameFigures figures;
    figures.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) run.frame(&figures);
    figures.report(state);
    // A build that counts no allocations (the sanitizers') says so rather than showing none.
    const bool counted = holdout::allocations() >= 0;
    if (!counted) state.counters["allocs_per_frame"] = state.counters["play_allocs_per_frame"] = -1;
    state.counters["sync_us"] = run.syncMicros / static_cast<double>(state.iterations());
    if (state.range(0) < 0) return;
    // The pack stands on the player well before the end: the last 20 s are its steady cost.
    state.counters["standing_allocs_per_frame"] = counted ? figures.allocsPerFrameOfLast(kStandingFrames) : -1;

    const auto [out, near] = run.pack();
    state.counters["zombies_out"] = out;
    state.counters["zombies_near"] = near;
    // The scene again over the pile: the frame that loads it and the one that starts it.
    run.load();
    bench::FrameFigures reload;
    for (int i = 0; i < 2; ++i) run.frame(&reload);
    state.counters["reload_frame_us"] = reload.at(0);
    state.counters["start_frame_us"] = reload.at(1);
    state.counters["peak_rss_mb"] = bench::peakRssMb();
}

}  // namespace

// The main job, 50 s of play after the warm-up (`holdout --seed 1 --seconds 60`).
BENCHMARK(playGame)->Name("GameScene/main_job")->Args({-1, 0})->Iterations(3000)->Unit(benchmark::kMicrosecond);
// The same played by fingers: the stick's thumb, drags on the look pad, fingers on
// the buttons, as `holdout --seed 1 --seconds 60 --bot-input touch`.
BENCHMARK(playGame)
    ->Name("GameScene/main_job_fingers")
    ->Args({-1, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);
// 80 s after the warm-up: the pack builds up, walks over and piles onto the player.
BENCHMARK(playGame)
    ->Name("GameScene/horde")
    ->Args({100, 0})
    ->Args({250, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Iterations(4800)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
