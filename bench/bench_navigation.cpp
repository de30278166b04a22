// Frame cost of zombie packs chasing a moving player over an Arcade-sized
// level (100 m square with crates and walls). Every agent is re-targeted
// every frame, as the pursuit does while the player moves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 0.02f;

void buildLevel(engine::World& world) {
    world.create("Ground").add<engine::NavMeshSource>().setQuad({}, Vec2{100, 100});
    auto obstacle = [&](Vec3 center, Vec3 size) {
        auto& s = world.create("Obstacle").add<engine::NavMeshSource>();
        s.area = engine::NavArea::Obstacle;
        s.setBox(center, size);
    };
    // A ring of crates around the arena's middle and four long walls.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * engine::kPi / 6;
        obstacle({25 * std::cos(a), 1, 25 * std::sin(a)}, {3, 2, 3});
    }
    obstacle({0, 1.5f, 38}, {30, 3, 1});
    obstacle({0, 1.5f, -38}, {30, 3, 1});
    obstacle({38, 1.5f, 0}, {1, 3, 30});
    obstacle({-38, 1.5f, 0}, {1, 3, 30});
}

// The player walks a slow circle through the middle of the level.
Vec3 player(float t) { return {12 * std::cos(t * 0.3f), 0, 12 * std::sin(t * 0.3f)}; }

void chase(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine eng;
    buildLevel(eng.world());
    std::vector<engine::NavMeshAgent*> pack;
    uint32_t seed = 12345;
    auto draw = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 90.0f - 45.0f;
    };
    for (int i = 0; i < count; ++i) {
        auto& o = eng.world().create("Zombie");
        o.transform().setPosition({draw(), 0, draw()});
        auto& a = o.add<engine::NavMeshAgent>();
        a.speed = 2.5f + static_cast<float>(i % 5) * 0.5f;
        a.acceleration = 8;
        pack.push_back(&a);
    }
    float t = 0;
    auto step = [&] {
        const Vec3 target = player(t);
        for (auto* a : pack) a->setDestination(target);
        eng.frame(kFrame);
        t += kFrame;
    };
    for (int i = 0; i < 100; ++i) step();  // packs formed, paths planned
    for (auto _ : state) step();
    state.counters["agents"] = static_cast<double>(engine::NavigationWorld::get().agentCount());
}
BENCHMARK(chase)->Name("ChaseMovingTarget")->Arg(30)->Arg(500)->Unit(benchmark::kMillisecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
