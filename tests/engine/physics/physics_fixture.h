// A small physics scene built through the real engine loop.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace physics_test {

using namespace engine;

/// Records every contact callback it receives, by the other collider's object name.
class Probe : public Behaviour {
public:
    // Callbacks of all kinds in order of arrival, as a verb and the other object's name.
    std::vector<std::string> log;
    std::vector<Collision> collisions;
    int enters = 0, stays = 0, exits = 0;
    void onTriggerEnter(Collider& o) override { ++enters, log.push_back("enter " + o.gameObject().name); }
    void onTriggerStay(Collider& o) override { ++stays, log.push_back("stay " + o.gameObject().name); }
    void onTriggerExit(Collider& o) override { ++exits, log.push_back("exit " + o.gameObject().name); }
    // Stores a copy, so that tests can read the contact data after the callback has returned.
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        log.push_back("collide " + c.gameObject->name);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own engine and
    // an empty scene.
    Engine engine;

    GameObject& object(const std::string& name, Vec3 at) {
        GameObject& o = engine.world().create(name);
        o.transform().localPosition = at;
        return o;
    }
    BoxCollider& box(const std::string& name, Vec3 at, Vec3 size = Vec3::one()) {
        auto& b = object(name, at).add<BoxCollider>();
        b.size = size;
        return b;
    }
    SphereCollider& sphere(const std::string& name, Vec3 at, float radius = 0.5f) {
        auto& s = object(name, at).add<SphereCollider>();
        s.radius = radius;
        return s;
    }
    /// A dynamic body with one sphere collider.
    Rigidbody& ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        SphereCollider& s = sphere(name, at, radius);
        return s.gameObject().add<Rigidbody>();
    }
    /// "Body" at (0, 3, 0): a unit box that cannot tip over, standing on a
    /// sphere "Foot" one unit below it. Returns the foot.
    SphereCollider& footedBody() {
        GameObject& body = object("Body", {0, 3, 0});
        body.add<BoxCollider>();
        body.add<Rigidbody>().setFreezeRotation(true);
        GameObject& foot = engine.world().create("Foot", &body.transform());
        foot.transform().localPosition = {0, -1, 0};
        return foot.add<SphereCollider>();
    }
    BoxCollider& ground() { return box("Ground", {0, -0.5f, 0}, {50, 1, 50}); }
    void step(int frames = 1) { engine.run(frames, 0.02f); }
};

}  // namespace physics_test
