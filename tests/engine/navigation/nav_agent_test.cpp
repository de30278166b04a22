// Agents walking the mesh through the real engine loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"

namespace {

using engine::NavArea;
using engine::NavMeshAgent;
using engine::NavMeshSource;
using engine::Vec2;
using engine::Vec3;

// A fixed step of 50 frames a second. The acceleration test expresses its tolerance in these
// steps.
constexpr float kFrame = 0.02f;

// Distance on the ground plane. Height is left out, so an agent standing slightly above or below a
// target still counts as having arrived.
float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// GoogleTest builds a new fixture for each test, so every test has its own engine and world. The
// helpers only fill that world; nothing moves until a test runs frames.
class NavAgentTest : public ::testing::Test {
protected:
    engine::Engine engine;

    void floor(Vec2 size, Vec3 center = {}) {
        engine.world().create("Floor").add<NavMeshSource>().setQuad(center, size);
    }
    // The centre is the middle of the box, so a wall standing on the ground needs y at half its
    // height, such as 1.5 for a height of 3.
    void wall(Vec3 center, Vec3 size) {
        auto& s = engine.world().create("Wall").add<NavMeshSource>();
        s.area = NavArea::Obstacle;
        s.setBox(center, size);
    }
    // The position is set before the component is added, so the agent comes into being where it
    // should start. The object owns the agent, and its name appears in log messages.
    NavMeshAgent& agent(Vec3 at, const char* name = "Zombie") {
        auto& o = engine.world().create(name);
        o.transform().setPosition(at);
        return o.add<NavMeshAgent>();
    }
    void seconds(float s) { engine.runFor(s, kFrame); }
    // Runs until `done` holds or `limit` seconds pass; the time it took.
    template <class F>
    float until(F done, float limit) {
        // The condition is tested before each frame, so the result is 0 if it already holds.
        // Running out of time is not a failure in itself; callers check the outcome afterwards.
        float t = 0;
        while (!done() && t < limit) {
            engine.frame(kFrame);
            t += kFrame;
        }
        return t;
    }
};

TEST_F(NavAgentTest, WalksAroundAWallToItsDestination) {
    floor({30, 30});
    wall({0, 1.5f, 0}, {20, 3, 1});
    NavMeshAgent& a = agent({0, 0, -5});
    a.speed = 5;
    ASSERT_TRUE(a.setDestination({0, 0, 5}));
    engine.frame(kFrame);
    EXPECT_TRUE(a.hasPath());
    // Around either end of the wall is at least twice the straight line.
    EXPECT_GT(a.remainingDistance(), 20.0f);

    bool crossedWall = false;
    until([&] {
        Vec3 p = a.transform().position();
        // The condition runs once per frame, so each position along the walk is tested and one
        // crossing is remembered. Only the wall's own footprint counts, without the agent's
        // radius.
        crossedWall |= std::fabs(p.x) < 10 && std::fabs(p.z) < 0.5f;
        // Low speed is required too, so merely passing through the target area does not end the
        // wait.
        return flat(p, {0, 0, 5}) < 0.2f && a.velocity().length() < 0.05f;
    }, 20);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(flat(a.transform().position(), {0, 0, 5}), 0.2f);
    EXPECT_LT(a.remainingDistance(), 0.2f);
}

TEST_F(NavAgentTest, AcceleratesFromRestInSpeedOverAcceleration) {
    struct Case {
        float speed, acceleration;
    };
    for (Case c : {Case{4, 2}, Case{3.5f, 8}, Case{6, 12}}) {
        // Each case has an engine of its own beside the fixture's, which stays idle here; frames
        // must therefore be run on local.
        engine::Engine local;
        // The agent has 70 m to go, so it is still far from braking when its top speed is
        // measured.
        local.world().create("Floor").add<NavMeshSource>().setQuad({}, {80, 10});
        auto& o = local.world().create("Zombie");
        o.transform().setPosition({-35, 0, 0});
        auto& a = o.add<NavMeshAgent>();
        a.speed = c.speed;
        a.acceleration = c.acceleration;
        a.setDestination({35, 0, 0});
        float t = 0;
        // Stopping at 99% avoids waiting for exact equality of floats; the limit of 10 s ends the
        // loop if the speed is never reached.
        while (a.velocity().length() < c.speed * 0.99f && t < 10) {
            local.frame(kFrame);
            t += kFrame;
        }
        const float expected = c.speed / c.acceleration;
        // Speed 4 at acceleration 2 should take 2 s, and the tolerance is then 0.04 + 0.04 = 0.08
        // s. It covers the whole frames counted and the last 1% of speed not waited for.
        EXPECT_NEAR(t, expected, 2 * kFrame + 0.02f * expected) << "speed " << c.speed << " acceleration " << c.acceleration;
        local.runFor(0.5f, kFrame);
        EXPECT_NEAR(a.velocity().length(), c.speed, 0.01f) << "holds its top speed";
    }
}

TEST_F(NavAgentTest, StoppedAgentStandsAndReleasedOneContinues) {
    floor({40, 10});
    NavMeshAgent& a = agent({-15, 0, 0});
    a.setDestination({15, 0, 0});
    seconds(1);
    a.isStopped = true;
    // The stop is given one frame to take effect before the position is taken, so movement within
    // that frame is not held against it.
    engine.frame(kFrame);
    const Vec3 held = a.transform().position();
    seconds(1);
    EXPECT_LT(flat(a.transform().position(), held), 1e-4f);
    EXPECT_EQ(a.velocity().length(), 0.0f);
    EXPECT_TRUE(a.hasPath()) << "stopping keeps the path";

    a.isStopped = false;
    seconds(0.5f);
    // The agent starts again from rest, so half a second only has to bring it 0.5 m further.
    EXPECT_GT(a.transform().position().x, held.x + 0.5f);
    until([&] { return flat(a.transform().position(), {15, 0, 0}) < 0.2f; }, 15);
    EXPECT_LT(flat(a.transform().position(), {15, 0, 0}), 0.2f);
}

TEST_F(NavAgentTest, DisabledAgentKeepsItsDestinationAndResumesFromItsObject) {
    floor({40, 10});
    NavMeshAgent& a = agent({-15, 0, 0});
    a.setDestination({15, 0, 0});
    seconds(1);
    a.setEnabled(false);
    const Vec3 left = a.transform().position();
    seconds(1);
    // Compared exactly: no frame ran between disabling and taking the position, so not even one
    // last step is allowed.
    EXPECT_EQ(a.transform().position(), left) << "a disabled agent does not move its object";
    EXPECT_EQ(a.destination(), (Vec3{15, 0, 0}));

    // Meanwhile something else (physics, a spawner) puts the object elsewhere.
    a.transform().setPosition({0, 0, 3});
    // The agent must start from where its object is now and not from where it was when disabled.
    // The destination is not set again, so it has to have been kept.
    a.setEnabled(true);
    engine.frame(kFrame);
    EXPECT_LT(flat(a.transform().position(), {0, 0, 3}), 0.2f) << "picks up the object's position";
    until([&] { return flat(a.transform().position(), {15, 0, 0}) < 0.2f; }, 15);
    EXPECT_LT(flat(a.transform().position(), {15, 0, 0}), 0.2f);
}

TEST_F(NavAgentTest, DestinationFarOffTheMeshLeadsToItsEdge) {
    floor({20, 20});
    struct Case {
        Vec3 destination;
        Vec3 edge;  // nearest reachable point: the agent radius (and a cell) inside the floor
    };
    // Half the floor is 10, less a radius of 0.5 and a cell of 0.25, which gives 9.25.
    const float in = 10 - 0.5f - 0.25f;
    const Case cases[] = {
        {{199, 0, 199}, {in, 0, in}},
        {{-200, 0, 0}, {-in, 0, 0}},
        {{0, 0, -200}, {0, 0, -in}},
        {{150, 40, -150}, {in, 0, -in}},
    };
    engine::LogCapture logs;
    NavMeshAgent& a = agent({0, 0, 0});
    a.speed = 8;
    a.acceleration = 20;
    // One agent serves all cases, so each walk starts where the last one ended and also proves
    // that a new destination replaces the old.
    for (const Case& c : cases) {
        ASSERT_TRUE(a.setDestination(c.destination));
        // Waits for a path, its end and rest together. If they do not come within 10 s, the
        // position checks below decide.
        until([&] { return a.hasPath() && a.remainingDistance() < 0.05f && a.velocity().length() < 0.05f; }, 10);
        EXPECT_LT(flat(a.transform().position(), c.edge), 0.2f)
            << "towards " << c.destination.str() << " ended at " << a.transform().position().str();
        EXPECT_NEAR(a.transform().position().y, 0, 0.02f) << "stands on the floor";
        EXPECT_EQ(a.destination(), c.destination);
        EXPECT_TRUE(a.isOnNavMesh());
    }
    // GoogleTest evaluates the message only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
}

TEST_F(NavAgentTest, RetargetingEveryFrameCatchesAMovingTarget) {
    floor({40, 40});
    wall({0, 1, 6}, {8, 2, 1});
    NavMeshAgent& a = agent({-15, 0, -15});
    a.speed = 4;
    a.acceleration = 10;
    float t = 0;
    // A circle of radius 8 at 0.2 rad/s moves at 1.6 m/s, well below the agent's 4. The lambda
    // holds t by reference, so it follows the loop.
    auto target = [&] { return Vec3{8 * std::cos(t * 0.2f), 0, 8 * std::sin(t * 0.2f)}; };
    float closest = 1e9f;
    for (; t < 20; t += kFrame) {
        a.setDestination(target());
        engine.frame(kFrame);
        // The first 12 seconds are for closing in and are not measured.
        if (t > 12) closest = std::min(closest, flat(a.transform().position(), target()));
    }
    EXPECT_LT(closest, 1.0f);
    EXPECT_LT(flat(a.transform().position(), target()), 1.5f);
}

TEST_F(NavAgentTest, PackHeadingForOnePointSpreadsOut) {
    floor({40, 40});
    std::vector<NavMeshAgent*> pack;
    for (int i = 0; i < 20; ++i) {
        // Starts the pack on a grid of five columns and four rows, 1 m apart: i = 7 is column 2,
        // row 1, at (-13, -14). Nobody overlaps at the start, so crowding can only come from the
        // shared destination.
        pack.push_back(&agent({-15.0f + static_cast<float>(i % 5), 0, -15.0f + static_cast<float>(i / 5)}));
        pack.back()->setDestination({10, 0, 10});
    }
    seconds(15);
    float nearest = 1e9f;
    // Starting j at i + 1 visits each pair once and never compares an agent with itself, which
    // would give a distance of 0.
    for (size_t i = 0; i < pack.size(); ++i)
        for (size_t j = i + 1; j < pack.size(); ++j)
            nearest = std::min(nearest, flat(pack[i]->transform().position(), pack[j]->transform().position()));
    EXPECT_GT(nearest, 0.6f) << "two of the pack stand on one spot";
}

TEST_F(NavAgentTest, ZeroTimeScaleStandsAgentsStill) {
    floor({40, 10});
    NavMeshAgent& a = agent({-15, 0, 0});
    a.setDestination({15, 0, 0});
    seconds(0.5f);
    engine.clock().timeScale = 0;
    const Vec3 held = a.transform().position();
    // Frames still run while scaled time stands still, and the position must not change at all,
    // hence the exact comparison.
    seconds(1);
    EXPECT_EQ(a.transform().position(), held);
    engine.clock().timeScale = 1;
    seconds(0.5f);
    EXPECT_GT(a.transform().position().x, held.x + 0.5f);
}

TEST_F(NavAgentTest, TurnsItsObjectTowardsItsMovementAtAngularSpeed) {
    floor({40, 40});
    NavMeshAgent& a = agent({0, 0, 0});
    a.angularSpeed = 90;
    a.setDestination({0, 0, -15});  // behind it: a half turn
    seconds(1);
    EXPECT_NEAR(engine::angle(a.transform().forward(), Vec3::forward()), 90, 5) << "a second at 90 degrees/s";
    // The half turn needs 2 s at 90 degrees/s, so 3 s in total leaves a second to spare.
    seconds(2);
    EXPECT_NEAR(engine::angle(a.transform().forward(), Vec3::back()), 0, 2);
}

TEST_F(NavAgentTest, BadInputIsLoggedAndChangesNothing) {
    floor({20, 20});
    NavMeshAgent& a = agent({0, 0, 0});
    // A valid destination comes first, so the refused ones can be shown to leave it in place.
    a.setDestination({5, 0, 0});
    engine::LogCapture logs;
    EXPECT_FALSE(a.setDestination({NAN, 0, 0}));
    EXPECT_FALSE(a.setDestination({0, INFINITY, 0}));
    EXPECT_EQ(a.destination(), (Vec3{5, 0, 0}));
    EXPECT_FALSE(a.warp({NAN, 0, 0}));
    EXPECT_FALSE(a.warp({500, 0, 500})) << "no mesh near it";
    // A plain field cannot refuse a value, so the bad speed is only noticed once frames run.
    a.speed = NAN;
    seconds(1);
    // Two destinations, two warps and one line for the speed, although the speed stays bad for
    // about fifty frames.
    EXPECT_EQ(logs.lines().size(), 5u);
    EXPECT_TRUE(logs.contains("not a number"));
    EXPECT_TRUE(std::isfinite(a.transform().position().x));
}

TEST_F(NavAgentTest, AgentOffTheMeshWaitsUntilWarpedOntoIt) {
    floor({20, 20});
    engine::LogCapture logs;
    // The floor ends at 10, so the agent starts some 90 m away from it on both axes.
    NavMeshAgent& a = agent({100, 0, 100});
    a.setDestination({0, 0, 0});
    seconds(0.5f);
    EXPECT_FALSE(a.isOnNavMesh());
    EXPECT_EQ(a.transform().position(), (Vec3{100, 0, 100}));
    EXPECT_EQ(logs.count("NavMeshAgent on \"Zombie\" at (100.00, 0.00, 100.00) is not on the navigation mesh; "
                         "it stands until it is warped onto it"), 1);
    // The point is half a metre above the floor and is still accepted. No destination is set after
    // it: the one given while off the mesh must have been kept.
    ASSERT_TRUE(a.warp({5, 0.5f, 5}));
    EXPECT_TRUE(a.isOnNavMesh());
    until([&] { return flat(a.transform().position(), {0, 0, 0}) < 0.2f; }, 10);
    EXPECT_LT(flat(a.transform().position(), {0, 0, 0}), 0.2f);
}

}  // namespace
