// The floors the game frame is held against: a zombie pack's work done by
// bare Bullet and a bare Detour crowd, with no game and no engine in the
// frame. N kinematic capsules ride on N crowd agents that chase a player
// walking a small circle in the middle of a 100 m yard; they start on a ring
// 40 m out and pile onto the player within the first 20 s. Every frame: the
// crowd's update, the capsules moved onto their agents, a 50 Hz Bullet step
// (one 60 Hz frame in six has none), 30 rays fanned out from the player and 2
// sphere overlaps; every 0.5 s each agent is sent after the player again.
//
// Floor/32 is floor A (the main job's size), Floor/500 floor B. The
// navigation mesh is built with the engine's builder before the timing.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/frame_figures.h"
#include "engine/navigation/nav_mesh.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixed = 1.0f / 50.0f;
constexpr int kWarmUpFrames = 600;
constexpr float kYard = 50;  // half the side
constexpr float kRetarget = 0.5f;

std::unique_ptr<engine::NavMesh> yardMesh() {
    engine::NavGeometry g;
    g.vertices = {-kYard, 0, -kYard, kYard, 0, -kYard, kYard, 0, kYard, -kYard, 0, kYard};
    g.triangles = {0, 2, 1, 0, 3, 2};
    g.walkable = {1, 1};
    return engine::NavMesh::build(g, engine::NavBuildSettings{});
}

struct Pack {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(kYard, 0.5f, kYard)};
    btCapsuleShape capsuleShape{0.35f, 1.1f};
    btSphereShape probeShape{4.0f};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> capsules;
    std::unique_ptr<engine::NavMesh> mesh = yardMesh();
    dtCrowd* crowd = dtAllocCrowd();
    float time = 0, sinceTarget = kRetarget;

    explicit Pack(int n) {
        btRigidBody::btRigidBodyConstructionInfo gi(0, nullptr, &groundShape);
        gi.m_startWorldTransform.setOrigin({0, -0.5f, 0});
        ground = std::make_unique<btRigidBody>(gi);
        world.addRigidBody(ground.get());
        crowd->init(n, 1.0f, mesh->detourMesh());
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 1.8f;
        p.maxAcceleration = 8;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = p.radius * 6;
        p.pathOptimizationRange = p.radius * 30;
        p.separationWeight = 2;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const float at[3] = {40 * std::cos(a), 0, 40 * std::sin(a)};
            crowd->addAgent(at, &p);
            btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, &capsuleShape);
            ci.m_startWorldTransform.setOrigin({at[0], 0.9f, at[2]});
            auto& c = capsules.emplace_back(std::make_unique<btRigidBody>(ci));
            c->setCollisionFlags(c->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            c->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(c.get());
        }
    }
    ~Pack() {
        for (auto& c : capsules) world.removeRigidBody(c.get());
        world.removeRigidBody(ground.get());
        dtFreeCrowd(crowd);
    }

    btVector3 player() const { return {5 * std::cos(time * 0.2f), 0, 5 * std::sin(time * 0.2f)}; }

    void frame() {
        time += kFrame;
        sinceTarget += kFrame;
        const btVector3 target = player();
        if (sinceTarget >= kRetarget) {
            sinceTarget = 0;
            const float want[3] = {target.x(), 0, target.z()}, reach[3] = {2, 2, 2};
            float at[3];
            dtPolyRef ref = 0;
            mesh->query()->findNearestPoly(want, reach, crowd->getFilter(0), &ref, at);
            for (int i = 0; i < crowd->getAgentCount(); ++i) crowd->requestMoveTarget(i, ref, at);
        }
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const float* pos = crowd->getAgent(i)->npos;
            btTransform t;
            t.setIdentity();
            t.setOrigin({pos[0], pos[1] + 0.9f, pos[2]});
            capsules[static_cast<size_t>(i)]->setWorldTransform(t);
        }
        world.stepSimulation(kFrame, 1, kFixed);
        const btVector3 eye = target + btVector3(0, 1.6f, 0);
        for (int r = 0; r < 30; ++r) {
            const float a = 6.2831853f * static_cast<float>(r) / 30;
            const btVector3 to = eye + btVector3(std::cos(a), 0, std::sin(a)) * 30;
            btCollisionWorld::ClosestRayResultCallback hit(eye, to);
            world.rayTest(eye, to, hit);
        }
        for (const btVector3& c : {target, target + btVector3(8, 0, 0)}) {
            btCollisionObject probe;
            probe.setCollisionShape(&probeShape);
            btTransform t;
            t.setIdentity();
            t.setOrigin(c);
            probe.setWorldTransform(t);
            struct Count : btCollisionWorld::ContactResultCallback {
                int n = 0;
                btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                                         const btCollisionObjectWrapper*, int, int) override {
                    ++n;
                    return 0;
                }
            } found;
            world.contactTest(&probe, found);
            benchmark::DoNotOptimize(found.n);
        }
    }

    int near(float metres) const {
        int n = 0;
        const btVector3 p = player();
        for (int i = 0; i < crowd->getAgentCount(); ++i) {
            const float* pos = crowd->getAgent(i)->npos;
            n += btVector3(pos[0] - p.x(), 0, pos[2] - p.z()).length() < metres;
        }
        return n;
    }
};

void floor(benchmark::State& state) {
    Pack pack(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) pack.frame();
    bench::FrameFigures figures;
    figures.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        pack.frame();
        const auto t1 = std::chrono::steady_clock::now();
        figures.add(std::chrono::duration<double, std::micro>(t1 - t0).count(), 0, 0, false);
    }
    figures.report(state, false);
    state.counters["agents_near"] = pack.near(10);
    state.counters["peak_rss_mb"] = bench::peakRssMb();
}

}  // namespace

BENCHMARK(floor)->Name("Floor")->Arg(32)->Arg(500)->Iterations(4800)->Unit(benchmark::kMicrosecond);
