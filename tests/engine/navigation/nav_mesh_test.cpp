// Building a scene's mesh from its level geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"

namespace {

using engine::NavArea;
using engine::NavMeshSource;
using engine::NavMeshSurface;
using engine::Vec2;
using engine::Vec3;

// The size is the full extent, so a box stands on the floor when its center's y is half its
// height: center 1.5 with height 3 spans 0 to 3.
NavMeshSource& obstacle(engine::World& w, Vec3 center, Vec3 size) {
    auto& s = w.create("Crate").add<NavMeshSource>();
    s.area = NavArea::Obstacle;
    s.setBox(center, size);
    return s;
}

TEST(NavMeshTest, ObstaclesBlockTheirWholeFootprint) {
    engine::Engine eng;
    eng.world().create("Floor").add<NavMeshSource>().setQuad({}, Vec2{20, 20});
    obstacle(eng.world(), {0, 1.5f, 0}, {6, 3, 6});  // taller than an agent: no room inside either
    auto& surface = eng.world().create("Navigation").add<NavMeshSurface>();
    ASSERT_TRUE(surface.build());
    const engine::NavMesh* mesh = surface.navMesh();
    ASSERT_NE(mesh, nullptr);
    Vec3 hit;
    struct Case {
        Vec3 point;
        bool onMesh;
    };
    // The box covers -3 to 3 in x and z. The point at 3.2 is outside it yet off the mesh, because
    // the mesh keeps a margin from obstacles; 4.5 is clear of that margin. The top face at y = 3
    // is blocked too. The 0.1 search radius keeps a query from snapping to a distant edge.
    for (Case c : {Case{{0, 0, 0}, false}, Case{{2.5f, 0, 2.5f}, false}, Case{{0, 3, 0}, false},
                   Case{{3.2f, 0, 0}, false}, Case{{4.5f, 0, 0}, true}, Case{{-8, 0, 8}, true}})
        EXPECT_EQ(mesh->samplePosition(c.point, 0.1f, hit), c.onMesh) << c.point.str();
}

TEST(NavMeshTest, SteepGroundIsNotWalkableAndRampsAre) {
    engine::Engine eng;
    auto slope = [&](float rise) {  // 10 m long, rising `rise` m along +x
        // The index order makes both triangles' normals point up, so only the slope decides
        // whether they can be walked on.
        eng.world().create("Slope").add<NavMeshSource>().setTriangles(
            {{0, 0, 0}, {10, rise, 0}, {10, rise, 10}, {0, 0, 10}}, {0, 2, 1, 0, 3, 2});
    };
    slope(5);  // about 27 degrees
    eng.world().create("Navigation").add<NavMeshSurface>().agentMaxSlope = 45;
    // No build() and no frame came before this: asking for the scene's mesh is enough to have it
    // built.
    auto* mesh = engine::NavigationWorld::get().navMesh(eng.world().activeScene());
    ASSERT_NE(mesh, nullptr);
    Vec3 hit;
    EXPECT_TRUE(mesh->samplePosition({5, 2.5f, 5}, 0.3f, hit));

    engine::Engine steep;
    // Rises 15 m over 10 m, about 56 degrees. With no walkable ground the result is null and a log
    // line, not an empty mesh.
    steep.world().create("Cliff").add<NavMeshSource>().setTriangles(
        {{0, 0, 0}, {10, 15, 0}, {10, 15, 10}, {0, 0, 10}}, {0, 2, 1, 0, 3, 2});
    engine::LogCapture logs;
    EXPECT_EQ(engine::NavigationWorld::get().navMesh(steep.world().activeScene()), nullptr);
    EXPECT_TRUE(logs.contains("has no navigation mesh"));
}

TEST(NavMeshTest, RebuildAfterAChangeRoutesAgentsAroundTheNewObstacle) {
    engine::Engine eng;
    eng.world().create("Floor").add<NavMeshSource>().setQuad({}, Vec2{30, 30});
    auto& o = eng.world().create("Zombie");
    o.transform().setPosition({0, 0, -8});
    auto& agent = o.add<engine::NavMeshAgent>();
    agent.setDestination({0, 0, 8});
    eng.frame(0.02f);
    EXPECT_NEAR(agent.remainingDistance(), 16, 0.3f);

    // A barricade goes up: the next frame rebuilds and the agent re-plans around it.
    obstacle(eng.world(), {0, 1, 0}, {16, 2, 1});
    eng.frame(0.02f);
    // The barricade spans x from -8 to 8, so the way round its end is about 22 m against 16 m
    // straight; 19 separates the two clearly.
    EXPECT_GT(agent.remainingDistance(), 19.0f);
    EXPECT_EQ(agent.destination(), (Vec3{0, 0, 8}));
    eng.runFor(10, 0.02f);
    EXPECT_LT(std::hypot(o.transform().position().x, o.transform().position().z - 8), 0.2f);
}

TEST(NavMeshTest, LoadedSceneBuildsOnceAndItsAgentsSetOffAtStart) {
    engine::Engine eng;
    engine::NavMeshAgent* agent = nullptr;
    eng.world().addScene(4, "GameScene", [&](engine::World& w, engine::Scene&) {
        auto& z = w.create("Zombie");  // before the level: the build must wait for the whole scene
        z.transform().setPosition({-8, 0, 0});
        agent = &z.add<engine::NavMeshAgent>();
        // Set before any floor exists, so the agent has to keep the destination until the mesh is
        // there.
        agent->setDestination({8, 0, 0});
        w.create("Floor").add<NavMeshSource>().setQuad({}, Vec2{20, 20});
        obstacle(w, {0, 1, 0}, {1, 2, 10});
        w.create("Navigation").add<NavMeshSurface>();
    });
    eng.world().load(4);
    // Capturing starts before the frames that load and build the scene, so a complaint about a
    // missing mesh on the way would fail the last check.
    engine::LogCapture logs;
    eng.runFor(8, 0.02f);
    ASSERT_EQ(eng.world().activeScene().name(), "GameScene");
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(std::hypot(agent->transform().position().x - 8, agent->transform().position().z), 0.2f);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST(NavMeshTest, ASceneLoadedAgainWalksTheMeshBuiltForItBeforeAndAChangedOneGetsItsOwn) {
    engine::Engine eng;
    // Captured by reference: the scene builder reads the current value at each load, so changing
    // it moves the crate in the next one.
    float crateAt = 0;
    eng.world().addScene(4, "GameScene", [&](engine::World& w, engine::Scene&) {
        w.create("Floor").add<NavMeshSource>().setQuad({}, Vec2{20, 20});
        obstacle(w, {crateAt, 1, 0}, {1, 2, 10});
    });
    auto meshAfterLoad = [&] {
        eng.world().load(4);
        eng.frame(0.02f);
        return engine::NavigationWorld::get().navMesh(eng.world().activeScene());
    };
    const engine::NavMesh* first = meshAfterLoad();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(meshAfterLoad(), first) << "the same level again";
    crateAt = 4;
    const engine::NavMesh* moved = meshAfterLoad();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, first) << "the crate moved: a mesh of its own";
    Vec3 hit;
    // The crate now covers x from 3.5 to 4.5, so its nearest side is 0.5 m from this point, beyond
    // the 0.3 search radius.
    EXPECT_FALSE(moved->samplePosition({4, 0, 0}, 0.3f, hit)) << "where the crate stands now";
    EXPECT_TRUE(moved->samplePosition({0, 0, 0}, 0.3f, hit)) << "where it stood before";
}

}  // namespace
