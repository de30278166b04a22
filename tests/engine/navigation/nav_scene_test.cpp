// Agents whose objects change scene: carried into the scene that survives
// loads, they walk on that scene's mesh and outlive the scene they came from.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/navigation/navigation.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Keeps its object across loads from its late tick when asked to.
class Carrier : public engine::Behaviour {
public:
    bool carry = false;
    void lateTick() override {
        if (!carry) return;
        carry = false;
        gameObject().world().keepAcrossLoads(gameObject());
    }
};

TEST(NavSceneTest, AgentCarriedAcrossALoadKeepsWalkingOnTheSurvivingMesh) {
    for (bool duringTheLoadingFrame : {false, true}) {
        engine::Engine eng;
        engine::World& w = eng.world();
        w.addScene(1, "Other", [](engine::World&, engine::Scene&) {});
        // The floor that survives loads, and a floor of the first scene under it.
        auto& kept = w.create("KeptFloor");
        kept.add<engine::NavMeshSource>().setQuad({}, Vec2{30, 30});
        w.keepAcrossLoads(kept);
        w.create("Floor").add<engine::NavMeshSource>().setQuad({}, Vec2{30, 30});

        auto& z = w.create("Zombie");
        z.transform().setPosition({-8, 0, 0});
        auto& agent = z.add<engine::NavMeshAgent>();
        auto& carrier = z.add<Carrier>();
        agent.setDestination({8, 0, 0});
        eng.runFor(0.5f, 0.02f);
        ASSERT_TRUE(agent.isOnNavMesh());

        if (duringTheLoadingFrame) {
            carrier.carry = true;  // after this frame's agent step, right before the unload
            w.load(1);
            eng.frame(0.02f);
        } else {
            w.keepAcrossLoads(z);
            eng.frame(0.02f);
            w.load(1);
            eng.frame(0.02f);
        }
        ASSERT_EQ(w.activeScene().name(), "Other");
        eng.runFor(6, 0.02f);
        EXPECT_TRUE(agent.isOnNavMesh()) << "during the loading frame " << duringTheLoadingFrame;
        EXPECT_LT(std::hypot(z.transform().position().x - 8, z.transform().position().z), 0.3f)
            << "during the loading frame " << duringTheLoadingFrame;
    }
}

}  // namespace
