// Values that are not numbers, and hierarchy changes under live colliders:
// the simulation must stay sound and say what it refused.
#include <cmath>
#include <functional>
#include <limits>

#include "physics_fixture.h"

namespace physics_test {

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN and both infinities fail this, and one bad component is enough.
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

TEST_F(PhysicsTest, NonFiniteMotionIsLoggedAndKeepsTheBodyInTheWorld) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> apply;
    };
    // Each entry puts a bad value into a different entry point, and sometimes into a different
    // argument of the same one: the explosion is tried with a bad force and with a bad centre.
    const Case cases[] = {
        {"force", [](Rigidbody& rb) { rb.addForce({kNaN, 0, 0}); }},
        {"impulse", [](Rigidbody& rb) { rb.addForce({0, kInf, 0}, ForceMode::Impulse); }},
        {"torque", [](Rigidbody& rb) { rb.addTorque({0, kNaN, 0}); }},
        {"force at a point", [](Rigidbody& rb) { rb.addForceAtPosition({1, 0, 0}, {kNaN, 0, 0}); }},
        {"explosion", [](Rigidbody& rb) { rb.addExplosionForce(kNaN, {1, 0, 0}, 5); }},
        {"explosion centre", [](Rigidbody& rb) { rb.addExplosionForce(100, {kInf, 0, 0}, 0); }},
        {"velocity", [](Rigidbody& rb) { rb.setVelocity({kNaN, 0, 0}); }},
        {"angular velocity", [](Rigidbody& rb) { rb.setAngularVelocity({0, 0, kInf}); }},
        {"move", [](Rigidbody& rb) { rb.movePosition({0, kNaN, 0}); }},
        {"teleport", [](Rigidbody& rb) { rb.transform().setPosition({kNaN, 0, 0}); }},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so damage done by one bad value cannot hide or cause a
        // failure in the next.
        Engine eng;
        GameObject& o = eng.world().create("Ball");
        o.transform().localPosition = {0, 0, 5};
        o.add<SphereCollider>();
        Rigidbody& rb = o.add<Rigidbody>();
        // Without gravity the ball stays on the z axis, where the ray cast at the end looks for
        // it.
        rb.setUseGravity(false);
        // One frame puts the body into the simulation, so the bad value meets a live body and not
        // one still being set up.
        eng.run(1, 0.02f);
        LogCapture logs;
        c.apply(rb);
        // Several frames, because a force or a changed transform may only be taken up when the
        // simulation steps.
        eng.run(5, 0.02f);
        EXPECT_FALSE(logs.lines().empty()) << c.what;
        EXPECT_TRUE(finite(rb.velocity()) && finite(rb.angularVelocity())) << c.what;
        EXPECT_TRUE(finite(rb.position())) << c.what;
        // Finite readings alone would not show that the body can still be found. The ray has to
        // hit it, which also proves it was not moved off the axis.
        auto hit = Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()});
        ASSERT_TRUE(hit) << c.what << ": the body is still simulated where it was";
        EXPECT_EQ(hit->rigidbody.get(), &rb) << c.what;
    }
}

TEST_F(PhysicsTest, NonFiniteQueriesFindNothingAndSaySo) {
    box("Crate", {0, 0, 5});
    step();
    const Vec3 bad[] = {{kNaN, 0, 0}, {0, kInf, 0}, {0, 0, -kInf}};
    for (Vec3 v : bad) {
        LogCapture logs;
        EXPECT_FALSE(Physics::raycast(v, Vec3::forward())) << v.str();
        EXPECT_FALSE(Physics::raycast({0, 0, 0}, v)) << v.str();
        EXPECT_TRUE(Physics::raycastAll(Ray{v, Vec3::forward()}).empty()) << v.str();
        EXPECT_TRUE(Physics::overlapSphere(v, 1).empty()) << v.str();
        EXPECT_FALSE(Physics::checkSphere(v, 1)) << v.str();
        // Five queries were made with this vector, and each has to speak up, whether the bad value
        // was the origin, the direction or the centre.
        EXPECT_GE(logs.lines().size(), 5u) << v.str();
    }
    LogCapture logs;
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, kNaN).empty());
    EXPECT_FALSE(Physics::checkSphere({0, 0, 5}, kNaN));
    EXPECT_EQ(logs.lines().size(), 2u);
    // Zero is a valid radius, unlike NaN: the sphere becomes a point, here at the crate's centre.
    EXPECT_TRUE(Physics::checkSphere({0, 0, 5}, 0)) << "a point inside still counts";
}

TEST_F(PhysicsTest, ReparentedColliderMovesToItsNewBody) {
    GameObject& a = object("A", {0, 0, 5});
    Rigidbody& bodyA = a.add<Rigidbody>();
    // Kinematic bodies are not moved by gravity or contacts, so both stay where the rays expect
    // them.
    bodyA.setKinematic(true);
    GameObject& b = object("B", {3, 0, 5});
    Rigidbody& bodyB = b.add<Rigidbody>();
    bodyB.setKinematic(true);
    GameObject& part = engine.world().create("Part", &a.transform());
    SphereCollider& s = part.add<SphereCollider>();
    step();
    // Part has no body of its own, so its collider belongs to the one on its parent.
    ASSERT_EQ(s.attachedRigidbody(), &bodyA);

    const Ray ahead{{0, 0, 0}, Vec3::forward()};
    // Passing false keeps the local position, which is zero, so the part jumps to B instead of
    // staying at A's place in the world.
    part.transform().setParent(&b.transform(), false);  // now at (3, 0, 5)
    step();
    EXPECT_EQ(s.attachedRigidbody(), &bodyB);
    auto hit = Physics::raycast(Ray{{3, 0, 0}, Vec3::forward()});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody.get(), &bodyB);
    EXPECT_FALSE(Physics::raycast(ahead)) << "nothing left on A";

    // Without the second argument the world position is kept: the ray at x = 3 still hits the part
    // below.
    part.transform().setParent(nullptr);
    step();
    EXPECT_EQ(s.attachedRigidbody(), nullptr);
    hit = Physics::raycast(Ray{{3, 0, 0}, Vec3::forward()});
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->rigidbody) << "a root collider without a body is static";
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, ColliderWithoutRealNumbersIsLeftOutUntilItHasThem) {
    struct Case {
        const char* what;
        // Spoil adds the collider with one bad value, and mend puts that same value right, so
        // nothing else changes between the two checks.
        std::function<void(GameObject&)> spoil, mend;
    };
    const Case cases[] = {
        {"sphere radius", [](GameObject& o) { o.add<SphereCollider>().radius = kNaN; },
         [](GameObject& o) { o.get<SphereCollider>()->radius = 0.5f; }},
        {"box size", [](GameObject& o) { o.add<BoxCollider>().size = {1, kInf, 1}; },
         [](GameObject& o) { o.get<BoxCollider>()->size = Vec3::one(); }},
        {"capsule centre", [](GameObject& o) { o.add<CapsuleCollider>().center = {kNaN, 0, 0}; },
         [](GameObject& o) { o.get<CapsuleCollider>()->center = {}; }},
        {"scale", [](GameObject& o) { o.add<BoxCollider>(), o.transform().localScale = {kNaN, 1, 1}; },
         [](GameObject& o) { o.transform().localScale = Vec3::one(); }},
    };
    // Run without a body and with one, as a static collider and one attached to a body must both
    // be left out and taken back in.
    for (bool onBody : {false, true}) {
        for (const Case& c : cases) {
            Engine eng;
            GameObject& o = eng.world().create("Broken");
            o.transform().localPosition = {0, 0, 5};
            LogCapture logs;
            c.spoil(o);
            if (onBody) o.add<Rigidbody>().setUseGravity(false);
            eng.run(5, 0.02f);
            // One line for five frames: the collider stays broken all the while but is reported
            // once.
            EXPECT_EQ(logs.lines().size(), 1u) << c.what << (onBody ? " on a body" : "");
            EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()})) << c.what;
            EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, 1).empty()) << c.what;
            c.mend(o);
            // A single frame has to be enough to notice the mended value; the collider is neither
            // added again nor re-enabled.
            eng.run(1, 0.02f);
            auto hit = Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()});
            ASSERT_TRUE(hit) << c.what << (onBody ? " on a body" : "") << ": found once mended";
            // Each mended shape reaches 0.5 towards the ray from its centre at z = 5, so the hit
            // is at 4.5.
            EXPECT_NEAR(hit->distance, 4.5f, 1e-3f) << c.what;
        }
    }
    LogCapture logs;
    MeshCollider& m = object("Mesh", {}).add<MeshCollider>();
    m.setMesh({{0, 0, 0}, {1, kNaN, 0}, {0, 0, 1}}, {0, 1, 2});
    // The mesh is refused as soon as it is set, without a step. Its one triangle uses the bad
    // vertex, so none remains.
    EXPECT_EQ(m.triangleCount(), 0u);
    EXPECT_TRUE(logs.contains("not a number"));
}

}  // namespace physics_test

namespace physics_test {

TEST_F(PhysicsTest, TorqueOnABodyThatCannotTurnLeavesItSound) {
    GameObject& o = object("Flat", {0, 0, 5});
    o.add<BoxCollider>().size = {};  // no extent, so no inertia
    Rigidbody& rb = o.add<Rigidbody>();
    rb.setUseGravity(false);
    step();
    // An inertia of zero has no usable inverse, so a turn worked out through it could become NaN.
    // The checks ask only for finite results, not for a particular spin.
    for (ForceMode mode : {ForceMode::Acceleration, ForceMode::VelocityChange}) rb.addTorque({0, 5, 0}, mode);
    step(3);
    EXPECT_TRUE(finite(rb.angularVelocity()));
    EXPECT_TRUE(finite(rb.position()));
    // Rotating a vector brings any bad component of the rotation into the result, where finite can
    // see it.
    EXPECT_TRUE(finite(o.transform().rotation() * Vec3::forward()));
}

}  // namespace physics_test
