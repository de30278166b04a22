/*
 * Drives bodies through the fixture's engine loop and checks their motion, their kinematic and
 * sleep states and how colliders attach to them. A typical test makes a ball, pushes it, steps by
 * 0.02 s and compares the result with numbers worked out by hand. Where a test destroys a body or
 * its object, it steps afterwards so that the removal is complete before it goes on.
 */
#include "physics_fixture.h"

namespace physics_test {

TEST_F(PhysicsTest, DynamicBodyFallsAndDrivesItsTransform) {
    Rigidbody& rb = ball("Ball", {0, 10, 0});
    engine.runFor(1.0f, 0.02f);
    float y = rb.transform().position().y;
    // The exact fall is 4.905; adding up 50 steps with velocity updated first gives 9.81 * 0.0004
    // * 1275 = 5.00, so the tolerance has to allow for step error.
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.3f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.2f);
    EXPECT_NEAR(rb.position().y, y, 1e-4f);
}

TEST_F(PhysicsTest, GravityIsSettableAndCanBeSwitchedOffPerBody) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Rigidbody& floating = ball("Floating", {0, 0, 0});
    floating.setUseGravity(false);
    Rigidbody& sideways = ball("Sideways", {5, 0, 0});
    // Set after both bodies exist, so it must still reach Sideways; its y velocity staying 0 shows
    // that the old pull is replaced, not added to.
    Physics::setGravity({2, 0, 0});
    engine.runFor(1.0f, 0.02f);
    EXPECT_NEAR(floating.transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(sideways.velocity().x, 2, 0.05f);
    EXPECT_NEAR(sideways.velocity().y, 0, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        // Force and Acceleration are scaled by the 0.02 s step, and Force and Impulse are divided
        // by the mass: 0.1, 0.2, 5 and 10 in the order below.
        float expected;  // x velocity after one push of 10 on a 2 kg body and one step
    } cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& k : cases) {
        Rigidbody& rb = ball("Ball", {0, 0, 0});
        rb.setMass(2);
        rb.setUseGravity(false);
        rb.addForce({10, 0, 0}, k.mode);
        step();
        EXPECT_NEAR(rb.velocity().x, k.expected, 1e-3f) << int(k.mode);
        // A ball left behind would overlap the next case's one at the origin and could disturb its
        // velocity.
        destroy(rb.gameObject());
        step();
    }
}

TEST_F(PhysicsTest, RelativeForceAndTorqueUseTheBodysAxes) {
    Rigidbody& rb = ball("Ball", {0, 0, 0});
    rb.setUseGravity(false);
    // Written with no step before the pushes, so they must already use the new rotation. Local x
    // becomes world -z, hence the check on z, by size alone.
    rb.transform().localRotation = Quat::euler(0, 90, 0);  // forward is world +x
    rb.addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    rb.addRelativeTorque({1, 0, 0}, ForceMode::VelocityChange);
    step();
    EXPECT_NEAR(rb.velocity().x, 1, 1e-3f);
    EXPECT_NEAR(rb.velocity().z, 0, 1e-3f);
    EXPECT_NEAR(std::fabs(rb.angularVelocity().z), 1, 0.01f);
}

TEST_F(PhysicsTest, ExplosionPushesNearBodyHarderAndIgnoresBodiesBeyondRadius) {
    Rigidbody& nearBody = ball("Near", {2, 0, 0});
    Rigidbody& farBody = ball("Far", {-6, 0, 0});
    Rigidbody& outside = ball("Outside", {0, 0, 12});
    // With the default mass of 1 the impulse equals the velocity change and shows at once, without
    // a step: 85 and -45. Outside's surface is 11.5 away, past the radius of 10.
    for (Rigidbody* rb : {&nearBody, &farBody, &outside}) {
        rb->setUseGravity(false);
        rb->addExplosionForce(100, {0, 0, 0}, 10, 0, ForceMode::Impulse);
    }
    // Fall-off runs to the nearest surface point: 1.5 and 5.5 of 10.
    EXPECT_NEAR(nearBody.velocity().x, 100 * (1 - 0.15f), 0.01f);
    EXPECT_NEAR(farBody.velocity().x, -100 * (1 - 0.55f), 0.01f);
    EXPECT_EQ(outside.velocity(), Vec3{});

    Rigidbody& lifted = ball("Lifted", {0, 0, 4});
    lifted.setUseGravity(false);
    lifted.addExplosionForce(100, {0, 0, 0}, 10, 3, ForceMode::Impulse);
    EXPECT_GT(lifted.velocity().y, 0) << "the upward modifier lifts";
}

TEST_F(PhysicsTest, KinematicBodyIgnoresForcesAndFollowsItsTransform) {
    Rigidbody& rb = ball("Lift", {0, 0, 0});
    rb.setKinematic(true);
    rb.addForce({100, 0, 0}, ForceMode::Impulse);
    rb.addExplosionForce(1000, {1, 0, 0}, 5);
    step(10);
    EXPECT_EQ(rb.transform().position(), Vec3{}) << "no gravity, no push";
    rb.transform().localPosition = {0, 3, 0};
    step();
    EXPECT_NEAR(rb.position().y, 3, 1e-5f);
    rb.movePosition({0, 4, 0});
    step();
    EXPECT_NEAR(rb.transform().position().y, 4, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes) {
    ground();
    Rigidbody& crate = ball("Crate", {0, 0.5f, 0});
    Rigidbody& pusher = ball("Pusher", {-1.5f, 0.5f, 0});
    pusher.setKinematic(true);
    // 25 moves of 0.1 take the pusher from x -1.5 to 1. The balls touch once their centres are 1
    // apart, with the pusher at x -0.5, so the crate must be driven along from there.
    for (int i = 0; i < 25; ++i) {
        pusher.movePosition(pusher.transform().position() + Vec3{0.1f, 0, 0});
        step();
    }
    EXPECT_GT(crate.transform().position().x, 0.5f);
}

TEST_F(PhysicsTest, TeleportKeepsVelocityAndFreezeRotationHoldsUpright) {
    Rigidbody& rb = ball("Player", {0, 5, 0});
    rb.setUseGravity(false);
    rb.setFreezeRotation(true);
    rb.setVelocity({1, 0, 0});
    step();
    rb.transform().localPosition = {100, 5, 0};
    step();
    // One step at the kept speed: 100 + 1 * 0.02.
    EXPECT_NEAR(rb.transform().position().x, 100.02f, 1e-3f);
    rb.addTorque({0, 0, 50}, ForceMode::Impulse);
    step(5);
    EXPECT_EQ(rb.angularVelocity(), Vec3{});
    EXPECT_TRUE(rb.freezeRotation());
}

TEST_F(PhysicsTest, RestingBodySleepsAndWakesUp) {
    ground();
    Rigidbody& rb = ball("Ball", {0, 0.5f, 0});
    engine.runFor(4.0f, 0.02f);
    EXPECT_TRUE(rb.isSleeping());
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
    rb.addForce({0, 10, 0}, ForceMode::Impulse);
    EXPECT_FALSE(rb.isSleeping());
}

TEST_F(PhysicsTest, BodyAddedAfterItsCollidersTakesThemOver) {
    SphereCollider& s = sphere("Ball", {0, 5, 0});
    GameObject& child = engine.world().create("Skirt", &s.transform());
    BoxCollider& b = child.add<BoxCollider>();
    EXPECT_EQ(s.attachedRigidbody(), nullptr);
    Rigidbody& rb = s.gameObject().add<Rigidbody>();
    EXPECT_EQ(s.attachedRigidbody(), &rb);
    EXPECT_EQ(b.attachedRigidbody(), &rb);
    step(10);
    EXPECT_LT(rb.transform().position().y, 5);
    // Destroys the component alone; the object and its colliders live on.
    destroy(rb);
    step();
    EXPECT_EQ(s.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::checkSphere(s.transform().position(), 0.1f)) << "the colliders stay, now static";
}

TEST_F(PhysicsTest, ABodyInTheSlotOfAFreedOneCarriesOnlyItsOwnColliders) {
    Rigidbody& gone = ball("Gone", {10, 5, 0});
    engine.world().create("Skirt", &gone.transform()).add<BoxCollider>();
    step();
    destroy(gone.gameObject());
    step();
    // New bodies and colliders take the freed slots.
    Rigidbody& rb = ball("Ball", {0, 5, 0});
    GameObject& other = object("Other", {20, 5, 0});
    other.add<BoxCollider>();
    other.add<Rigidbody>();
    step();
    std::vector<RaycastHit> hits;
    Physics::raycastAll(Ray{{0, 20, 0}, Vec3::down()}, hits, 100);
    // A single hit means the new body did not inherit the two colliders, sphere and Skirt, that
    // Gone carried.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Ball");
    EXPECT_FALSE(Physics::checkSphere({10, 5, 0}, 2)) << "nothing of the freed body stays";
    step(10);
    EXPECT_LT(rb.transform().position().y, 5);
}

TEST_F(PhysicsTest, BadMassIsLoggedAndIgnored) {
    Rigidbody& rb = ball("Ball", {0, 0, 0});
    LogCapture logs;
    rb.setMass(-1);
    EXPECT_EQ(rb.mass(), 1);
    EXPECT_TRUE(logs.contains("mass"));
}


TEST_F(PhysicsTest, ABodyTurnsTheSameWhateverItsSlotHeldBefore) {
    // The same twist on the same small ball, first in a fresh body slot,
    // then in one a large crate held: the ball's inertia is its own either way.
    auto spin = [&] {
        Rigidbody& rb = ball("Ball", {0, 0, 0}, 0.2f);
        rb.setUseGravity(false);
        rb.addTorque({0, 1, 0}, ForceMode::Impulse);
        step();
        // Read before the destroy, since rb refers to a component of the object being removed.
        const float turn = rb.angularVelocity().y;
        destroy(rb.gameObject());
        step();
        return turn;
    };
    const float fresh = spin();
    // The tolerance at the end is a fraction of this value; if it were zero, two balls that do not
    // turn at all would pass.
    ASSERT_GT(fresh, 0);
    // A solid cube of side 10 and mass 1 has inertia 200 / 12 = 16.7, against 0.4 * 0.04 = 0.016
    // for the ball, so a leftover value would cut the turn about a thousandfold.
    BoxCollider& crate = box("Crate", {0, 0, 0}, {10, 10, 10});
    crate.gameObject().add<Rigidbody>().setUseGravity(false);
    step();
    destroy(crate.gameObject());
    step();
    EXPECT_NEAR(spin(), fresh, fresh * 1e-3f);
}

}  // namespace physics_test
