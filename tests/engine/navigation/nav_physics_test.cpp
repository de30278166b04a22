// Agents and rigid bodies on the same object.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Vec3;

float flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A zombie chases with its body dynamic and stands attacking with it
// kinematic; either way the agent carries it, and once the agent is off
// (a dead zombie) physics has it to itself.
TEST(NavPhysicsTest, AgentCarriesItsBodyKinematicOrNotAndHandsItBackWhenDisabled) {
    for (bool kinematic : {false, true}) {
        engine::Engine eng;
        auto& ground = eng.world().create("Ground");
        ground.add<engine::NavMeshSource>().setQuad({}, engine::Vec2{40, 40});
        auto& box = ground.add<engine::BoxCollider>();
        box.center = {0, -0.5f, 0};
        box.size = {40, 1, 40};

        auto& z = eng.world().create("Zombie");
        z.transform().setPosition({-10, 0, 0});
        auto& col = z.add<engine::BoxCollider>();
        col.center = {0, 1, 0};
        col.size = {0.8f, 2, 0.8f};
        auto& rb = z.add<engine::Rigidbody>();
        rb.setFreezeRotation(true);
        rb.setKinematic(kinematic);
        auto& agent = z.add<engine::NavMeshAgent>();
        agent.setDestination({10, 0, 0});
        eng.runFor(10, 0.02f);
        EXPECT_LT(flat(z.transform().position(), {10, 0, 0}), 0.3f) << "kinematic " << kinematic;
        EXPECT_NEAR(z.transform().position().y, 0, 0.1f) << "kinematic " << kinematic;

        agent.setEnabled(false);
        rb.setKinematic(false);
        rb.setVelocity({0, 0, 3});
        eng.runFor(0.5f, 0.02f);
        EXPECT_GT(z.transform().position().z, 0.5f) << "physics moves it once the agent is off";
    }
}

}  // namespace
