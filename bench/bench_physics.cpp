// Physics costs: a crowded fixed step, ray and sphere queries against a
// field of colliders, and one 60 Hz frame at the size of an Arcade scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

void addGround(Engine& e) {
    GameObject& g = e.world().create("Ground");
    g.transform().localPosition = {0, -0.5f, 0};
    g.add<BoxCollider>().size = {400, 1, 400};
}

/// `n` static boxes on a square grid `spacing` apart.
void addField(Engine& e, int n, float spacing) {
    int side = int(std::ceil(std::sqrt(float(n))));
    for (int i = 0; i < n; ++i) {
        GameObject& o = e.world().create("Crate");
        o.transform().localPosition = {(i % side - side / 2) * spacing, 0.5f, (i / side - side / 2) * spacing};
        o.add<BoxCollider>();
    }
}

void addBodies(Engine& e, int n, float spacing, float height) {
    int side = int(std::ceil(std::sqrt(float(n))));
    for (int i = 0; i < n; ++i) {
        GameObject& o = e.world().create("Body");
        o.transform().localPosition = {(i % side - side / 2) * spacing, height + float(i % 3), (i / side - side / 2) * spacing};
        if (i % 2) o.add<BoxCollider>();
        else o.add<SphereCollider>();
        o.add<Rigidbody>();
    }
}

void BM_FixedStep1000Bodies(benchmark::State& state) {
    Engine e;
    addGround(e);
    addBodies(e, 1000, 1.5f, 1.0f);
    PhysicsWorld& w = PhysicsWorld::get();
    e.run(5, 0.02f);  // settle the first contacts
    for (auto _ : state) w.fixedStep(0.02f);
}
BENCHMARK(BM_FixedStep1000Bodies)->Unit(benchmark::kMillisecond);

void BM_Rays10000Into1000Colliders(benchmark::State& state) {
    Engine e;
    addField(e, 1000, 3.0f);
    e.frame(0.02f);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) {
            float a = float(i) * 0.000628f;
            Ray r{{0, 0.5f, 0}, Vec3{std::cos(a), 0, std::sin(a)}};
            hits += Physics::raycast(r, 50).has_value();
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_Rays10000Into1000Colliders)->Unit(benchmark::kMillisecond);

void BM_SphereOverlaps1000(benchmark::State& state) {
    Engine e;
    addField(e, 1000, 3.0f);
    e.frame(0.02f);
    for (auto _ : state) {
        size_t found = 0;
        for (int i = 0; i < 1000; ++i) {
            Vec3 c{float(i % 30 - 15) * 3.0f, 0.5f, float(i / 30 - 15) * 3.0f};
            found += Physics::overlapSphere(c, 4.0f).size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SphereOverlaps1000)->Unit(benchmark::kMillisecond);

// Broadphase scaling: the same short query against growing fields.
void BM_RayCostByFieldSize(benchmark::State& state) {
    Engine e;
    addField(e, int(state.range(0)), 3.0f);
    e.frame(0.02f);
    Ray r{{0.2f, 0.5f, 0.1f}, Vec3{1, 0, 0.3f}.normalized()};
    for (auto _ : state) benchmark::DoNotOptimize(Physics::raycast(r, 10));
}
BENCHMARK(BM_RayCostByFieldSize)->Arg(100)->Arg(1000)->Arg(10000);

/// An Arcade-sized scene: level boxes, 20 loose props (barrels, tanks, crates)
/// resting on the ground, and 30 kinematic zombie capsules with trigger
/// hitboxes walking in circles: 50 bodies in all. The motion is periodic so
/// every stretch of frames costs the same.
struct ArcadeScene {
    Engine engine;
    std::vector<Transform*> zombies;
    std::vector<Vec3> homes;
    float t = 0;

    ArcadeScene() {
        addGround(engine);
        addField(engine, 60, 8.0f);
        for (int i = 0; i < 20; ++i) {
            GameObject& o = engine.world().create("Prop");
            o.transform().localPosition = {float(i % 5) * 3 - 6, 0.5f, 16 + float(i / 5) * 3};
            if (i % 2) o.add<BoxCollider>();
            else o.add<CapsuleCollider>().height = 1;
            o.add<Rigidbody>();
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& z = engine.world().create("Zombie");
            z.tag = "Zombie";
            homes.push_back({float(i % 6) * 4 - 10, 1, float(i / 6) * 4 - 12});
            z.transform().localPosition = homes.back();
            auto& c = z.add<CapsuleCollider>();
            c.radius = 0.4f;
            c.height = 1.8f;
            z.add<Rigidbody>().setKinematic(true);
            GameObject& hitbox = engine.world().create("Hitbox", &z.transform());
            hitbox.add<BoxCollider>().isTrigger = true;
            zombies.push_back(&z.transform());
        }
        engine.runFor(3.0f, 1.0f / 60);  // props come to rest
    }
    void frame() {
        t += 1.0f / 60;
        for (size_t i = 0; i < zombies.size(); ++i)
            zombies[i]->localPosition = homes[i] + Vec3{std::cos(t + float(i)), 0, std::sin(t + float(i))} * 1.5f;
        engine.frame(1.0f / 60);
        for (int i = 0; i < 30; ++i) {
            float a = float(i) * 0.2f + t;
            benchmark::DoNotOptimize(Physics::raycast(Ray{{0, 1.6f, 0}, Vec3{std::cos(a), -0.05f, std::sin(a)}.normalized()}, 100));
        }
    }
};

void BM_ArcadeFrame60Hz(benchmark::State& state) {
    ArcadeScene scene;
    for (auto _ : state) scene.frame();
}
BENCHMARK(BM_ArcadeFrame60Hz)->Unit(benchmark::kMicrosecond);

// The service with nothing to simulate.
void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    PhysicsWorld::get();
    for (auto _ : state) e.frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
