// The engine's steady state touches the heap no more: once a scene has run
// through its largest moment, repeating it allocates nothing. Counted by the
// program's own allocation counter (not available under the sanitizers).
#include <gtest/gtest.h>

#include <string>

#include "app/allocations.h"
#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"

namespace {

using namespace engine;

class Counter : public Behaviour {
public:
    int triggers = 0, collisions = 0, contacts = 0;
    void onTriggerEnter(Collider&) override { ++triggers; }
    void onTriggerExit(Collider&) override { ++triggers; }
    void onCollisionEnter(const Collision& c) override {
        ++collisions;
        contacts += static_cast<int>(c.contacts.size());
    }
};

TEST(SteadyAllocations, ContactsThatComeAndGoAllocateNothingOnceSeen) {
    if (holdout::allocations() < 0) GTEST_SKIP() << "allocations are not counted in this build";
    Engine engine;
    World& w = engine.world();
    GameObject& ground = w.create("Ground");
    ground.transform().localPosition = {0, -0.5f, 0};
    ground.add<BoxCollider>().size = {20, 1, 20};
    GameObject& zone = w.create("Zone");
    zone.add<BoxCollider>().isTrigger = true;
    Counter& seen = zone.add<Counter>();
    // Three balls dropped through the zone onto the ground, lifted back up, again and again.
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 3; ++i) {
        GameObject& b = w.create("Ball");
        b.add<SphereCollider>().radius = 0.2f;
        b.add<Counter>();
        balls.push_back(&b.add<Rigidbody>());
    }
    auto drop = [&] {
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->transform().localPosition = {0.3f * static_cast<float>(i), 1.5f, 0};
            balls[i]->setVelocity({});
        }
        engine.run(60, 0.02f);
    };
    drop();
    drop();
    const int before = seen.triggers;
    const int64_t a0 = holdout::allocations();
    for (int i = 0; i < 5; ++i) drop();
    EXPECT_EQ(holdout::allocations() - a0, 0);
    auto* ball = balls.front()->gameObject().get<Counter>();
    EXPECT_GT(seen.triggers, before) << "the balls kept passing through the zone";
    EXPECT_GE(ball->collisions, 7) << "each drop lands on the ground";
    EXPECT_GT(ball->contacts, 0);
}

// A spawner that makes its pool as the scene starts, as the game's does.
class Pool : public Behaviour {
public:
    int size = 0;
    void onStart() override {
        for (int i = 0; i < size; ++i) world().create("pooled zombie number " + std::to_string(i)).add<Counter>();
    }
};

class Splash : public Behaviour {
public:
    void onStart() override { engine::destroy(gameObject(), 2); }
};

TEST(SteadyAllocations, AStartedSceneBleedsAsManyObjectsAgainAsItHoldsWithAHandfulOfAllocations) {
    if (holdout::allocations() < 0) GTEST_SKIP() << "allocations are not counted in this build";
    Engine engine;
    World& w = engine.world();
    // Blood with a name too long to sit in the string itself, three components, drying up after 2 s.
    w.addTemplate("a pool of the player's blood", [](GameObject& o) {
        o.add<MeshRenderer>();
        o.add<Counter>();
        o.add<Splash>();
    });
    constexpr int kPooled = 3000;
    w.addScene(1, "Yard", [](World& world, Scene&) { world.create("Spawner").add<Pool>().size = kPooled; });
    w.load(1);
    engine.run(2, 1.0f / 60);
    // A pile bleeding on the player: 25 blood pools a frame for 2 s, as many objects again as the pool.
    const int64_t a0 = holdout::allocations();
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 25; ++i) w.clone("a pool of the player's blood", {}, {});
        engine.run(1, 1.0f / 60);
    }
    // The objects' names and lists come from storage made as the scene started; their blocks
    // from the pool's slabs, which grow with what they hold: a handful of allocations, none for each object.
    EXPECT_LE(holdout::allocations() - a0, 16);
    EXPECT_EQ(w.cloneCount("a pool of the player's blood"), 3000);
}

}  // namespace
