#include "physics_fixture.h"

#include "engine/physics/physics_world_impl.h"

namespace physics_test {

// A kinematic body swept through a trigger box, 0.2 units per fixed step.
class TriggerPass : public PhysicsTest {
protected:
    // These pointers are borrowed: the components live on objects in the engine's world, so they
    // hold only while those objects exist.
    Probe* zone = nullptr;
    Probe* mover = nullptr;
    Rigidbody* body = nullptr;

    // The box spans -1 to 1 and the sphere has radius 0.25, so they overlap while |x| < 1.25. From
    // x = -3 the sphere is still outside after 8 steps (-1.4) and inside after 9 (-1.2). The body
    // is kinematic so that gravity does not pull it off this line.
    void SetUp() override {
        BoxCollider& z = box("Zone", {0, 0, 0}, {2, 2, 2});
        z.isTrigger = true;
        zone = &z.gameObject().add<Probe>();
        SphereCollider& s = sphere("Mover", {-3, 0, 0}, 0.25f);
        body = &s.gameObject().add<Rigidbody>();
        body->setKinematic(true);
        mover = &s.gameObject().add<Probe>();
    }
    // The move comes before the step, so each step tests the position just written.
    void advance(int steps) {
        for (int i = 0; i < steps; ++i) {
            body->transform().localPosition.x += 0.2f;
            step();
        }
    }
};

TEST_F(TriggerPass, EnterOnceStayEveryStepExitOnceOnBothSides) {
    advance(40);  // from x = -3 to x = 5
    // Both sides are held to the same counts, because a trigger contact is reported to the trigger
    // and to the object passing through it.
    for (Probe* p : {zone, mover}) {
        EXPECT_EQ(p->enters, 1);
        EXPECT_EQ(p->exits, 1);
        // The sphere overlaps the box while |x| < 1.25: 12 or 13 steps, one of them the enter.
        EXPECT_GE(p->stays, 10);
        EXPECT_LE(p->stays, 13);
        ASSERT_FALSE(p->log.empty());
        // Only the prefix is compared here, since each probe logs the other object's name; the
        // full strings are checked after the loop.
        EXPECT_EQ(p->log.front().substr(0, 5), "enter");
        EXPECT_EQ(p->log.back().substr(0, 4), "exit");
    }
    EXPECT_EQ(zone->log.front(), "enter Mover");
    EXPECT_EQ(mover->log.front(), "enter Zone");
}

// Splits a probe's log into what each fixed step delivered: its physics tick
// runs at the start of every fixed step, before that step's events.
class StepMarks : public Behaviour {
public:
    // Must be set before the first physics tick, which reads its log without a null check.
    Probe* probe = nullptr;
    // Entry k is the length of the log when fixed step k began.
    std::vector<size_t> marks;
    void physicsTick() override { marks.push_back(probe->log.size()); }
    // Cuts the log at the marks: step i owns the entries from its own mark up to the next one, and
    // the last step takes the rest. With marks {0, 0, 1} and three entries the result is {},
    // {first}, {second, third}. Entries logged before the first mark belong to no step and are
    // left out.
    std::vector<std::vector<std::string>> perStep() const {
        std::vector<std::vector<std::string>> steps;
        for (size_t i = 0; i < marks.size(); ++i) {
            const size_t end = i + 1 < marks.size() ? marks[i + 1] : probe->log.size();
            steps.emplace_back(probe->log.begin() + long(marks[i]), probe->log.begin() + long(end));
        }
        return steps;
    }
};

TEST_F(TriggerPass, StayArrivesInEveryFixedStepOfTheOverlapNotOncePerFrame) {
    // Frames of two fixed steps each: the sphere moves once per frame, and each
    // of the frame's steps must still report the overlap.
    StepMarks& marks = engine.world().create("Marks").add<StepMarks>();
    marks.probe = zone;
    engine.frame(0.02f);  // the marker's first fixed step comes in the next frame
    for (int i = 0; i < 20; ++i) {
        // Moving 0.4 per frame puts the sphere at x = -1.0 in the fifth frame and at 1.4, outside
        // again, in the eleventh.
        body->transform().localPosition.x += 0.4f;
        engine.frame(0.04f);
    }
    const auto steps = marks.perStep();
    ASSERT_GE(steps.size(), 40u);
    // The size serves as "not found". A missing enter or exit keeps this value and fails one of
    // the two assertions below, which also keep the later indexing in range.
    size_t enterAt = steps.size(), exitAt = steps.size();
    for (size_t k = 0; k < steps.size(); ++k) {
        for (const std::string& e : steps[k]) {
            if (e == "enter Mover") enterAt = std::min(enterAt, k);
            if (e == "exit Mover") exitAt = std::min(exitAt, k);
        }
    }
    ASSERT_LT(enterAt, exitAt) << ::testing::PrintToString(zone->log);
    ASSERT_LT(exitAt, steps.size());
    // Comparing the whole list for a step catches a doubled stay as well as a missing one.
    for (size_t k = enterAt + 1; k < exitAt; ++k)
        EXPECT_EQ(steps[k], std::vector<std::string>{"stay Mover"}) << "fixed step " << k;
    // The sphere overlaps the box while |x| < 1.25, at x = -1.0 ... 1.0: six frames of
    // two steps, the first of them the enter; the exit comes in the step after.
    EXPECT_EQ(exitAt - enterAt, 12u) << ::testing::PrintToString(steps);
    EXPECT_EQ(zone->enters, 1);
    EXPECT_EQ(zone->stays, 11);
    EXPECT_EQ(zone->exits, 1);
    // Steps outside the overlap must deliver nothing, so a late stay or a second enter shows up
    // here.
    for (size_t k = 0; k < steps.size(); ++k) {
        if (k < enterAt || k > exitAt) {
            EXPECT_TRUE(steps[k].empty()) << "fixed step " << k;
        }
    }
}

TEST_F(TriggerPass, DisabledOrDeactivatedColliderLeavesSilently) {
    // Fifteen steps bring the sphere to x = 0, the middle of the box, six steps after it entered.
    advance(15);
    ASSERT_EQ(zone->enters, 1);
    body->gameObject().setActive(false);
    int before = int(zone->log.size());
    // Five more steps only reach x = 1.0, still inside the box, so an active sphere would keep
    // adding stays to the log.
    advance(5);
    EXPECT_EQ(int(zone->log.size()), before) << "no exit, no stay";
}

TEST_F(TriggerPass, ColliderSwitchedOffAndOnBetweenStepsEntersAgainWithoutAnExit) {
    advance(15);
    ASSERT_EQ(zone->enters, 1);
    Collider* c = body->gameObject().get<Collider>();
    c->setEnabled(false);
    c->setEnabled(true);
    advance(1);
    EXPECT_EQ(zone->exits, 0);
    EXPECT_EQ(zone->enters, 2);
    EXPECT_EQ(zone->log.back(), "enter Mover");
}

// All three objects overlap but none has a Rigidbody. Events need a body on at least one side; in
// the child trigger test below, a kinematic body is enough to make a static wall report.
TEST_F(PhysicsTest, NoTriggerEventsBetweenTwoStaticColliders) {
    BoxCollider& z = box("Zone", {0, 0, 0}, {2, 2, 2});
    z.isTrigger = true;
    Probe& p = z.gameObject().add<Probe>();
    box("Wall", {0.5f, 0, 0});
    Probe& w = sphere("Statue", {0, 0, 0}).gameObject().add<Probe>();
    step(5);
    EXPECT_TRUE(p.log.empty());
    EXPECT_TRUE(w.log.empty());
}

TEST_F(PhysicsTest, FallingSphereReportsCollisionEnterOnce) {
    Probe& g = ground().gameObject().add<Probe>();
    Rigidbody& rb = ball("Ball", {0, 3, 0});
    Probe& b = rb.gameObject().add<Probe>();
    // The ball's underside starts 2.5 above the ground, so it lands after about 0.7 s at roughly 7
    // units per second. The rest of the two seconds is spent in contact, which must not produce a
    // second enter.
    engine.runFor(2.0f, 0.02f);
    ASSERT_EQ(b.collisions.size(), 1u);
    ASSERT_EQ(g.collisions.size(), 1u);
    const Collision& c = b.collisions[0];
    EXPECT_EQ(c.gameObject->name, "Ground");
    // The ground has no body, so the ball's record carries none; the ground's own record below
    // names the ball's body.
    EXPECT_FALSE(c.rigidbody);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-3f) << "points from the ground to the ball";
    EXPECT_NEAR(c.contacts[0].point.y, 0, 0.15f) << "within the landing step's penetration";
    // The velocity is the other object's minus the receiver's: about 0 - (-7), hence positive for
    // the falling ball.
    EXPECT_GT(c.relativeVelocity.y, 5.0f) << "ground approaching at the landing speed";
    EXPECT_EQ(g.collisions[0].rigidbody.get(), &rb);
    // Each side gets the contact from its own point of view, so the ground's normal is the ball's
    // reversed.
    EXPECT_NEAR(g.collisions[0].contacts[0].normal.y, -1, 1e-3f);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f) << "rests on the ground";
}

TEST_F(PhysicsTest, CollisionNamesTheChildColliderThatTouched) {
    Probe& g = ground().gameObject().add<Probe>();
    SphereCollider& footCollider = footedBody();
    GameObject& body = footCollider.transform().parent()->gameObject();
    engine.runFor(2.0f, 0.02f);
    ASSERT_EQ(g.collisions.size(), 1u);
    EXPECT_EQ(g.collisions[0].collider.get(), &footCollider);
    EXPECT_EQ(g.collisions[0].gameObject.get(), &body) << "the body's object, not the child's";
    EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    struct Case {
        const char* name;
        bool byLayer;
    } cases[] = {{"pair", false}, {"layers", true}};
    for (const Case& k : cases) {
        Engine e;  // a fresh world per case
        GameObject& floorObj = e.world().create("Floor");
        floorObj.transform().localPosition = {0, -0.5f, 0};
        auto& floor = floorObj.add<BoxCollider>();
        floor.size = {20, 1, 20};
        GameObject& ballObj = e.world().create("Ball");
        ballObj.transform().localPosition = {0, 2, 0};
        auto& s = ballObj.add<SphereCollider>();
        ballObj.add<Rigidbody>();
        Probe& probe = ballObj.add<Probe>();
        // Each branch reads the rule back with the arguments swapped, because ignoring a pair has
        // to work in both directions.
        if (k.byLayer) {
            ballObj.layer = 9;
            Physics::ignoreLayerCollision(0, 9);
            EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 0));
        } else {
            Physics::ignoreCollision(s, floor);
            EXPECT_TRUE(Physics::getIgnoreCollision(floor, s));
        }
        // Free fall for 1.5 s covers about 11 units, far past the floor's underside at -1, so
        // ending below -2 means that the ball went through.
        e.runFor(1.5f, 0.02f);
        EXPECT_LT(ballObj.transform().position().y, -2.0f) << k.name;
        EXPECT_TRUE(probe.collisions.empty()) << k.name;
    }
}

TEST_F(PhysicsTest, ABodyMeetsWhatItsLayerMeetsOnceItsLayerOrTheMatrixChanges) {
    // The ball starts on a layer the floor ignores; while it falls, either the ball moves to the
    // floor's layer or the two layers are made to meet again: it lands.
    for (bool byMatrix : {false, true}) {
        Engine e;
        GameObject& floorObj = e.world().create("Floor");
        floorObj.transform().localPosition = {0, -0.5f, 0};
        floorObj.add<BoxCollider>().size = {20, 1, 20};
        GameObject& ballObj = e.world().create("Ball");
        ballObj.transform().localPosition = {0, 3, 0};
        ballObj.add<SphereCollider>();
        ballObj.add<Rigidbody>();
        ballObj.layer = 9;
        Physics::ignoreLayerCollision(0, 9);
        e.runFor(0.2f, 0.02f);
        if (byMatrix) Physics::ignoreLayerCollision(0, 9, false);
        else ballObj.layer = 0;
        e.runFor(2.0f, 0.02f);
        EXPECT_NEAR(ballObj.transform().position().y, 0.5f, 0.05f) << (byMatrix ? "matrix" : "layer");
    }
}

// A long game ignores pairs with colliders by the thousand (a dead player and every zombie
// that touches it); those whose collider is destroyed go with it, a disabled one keeps its own.
TEST_F(PhysicsTest, IgnoredPairsGoWithADestroyedColliderAndStayWithADisabledOne) {
    BoxCollider& g = ground();
    std::vector<GameObject*> balls;
    for (int i = 0; i < 40; ++i) {
        Rigidbody& rb = ball("Ball" + std::to_string(i), {float(i), 1, 0});
        Physics::ignoreCollision(*rb.gameObject().get<SphereCollider>(), g);
        balls.push_back(&rb.gameObject());
    }
    Rigidbody& kept = ball("Kept", {0, 1, 5});
    auto& keptCollider = *kept.gameObject().get<SphereCollider>();
    Physics::ignoreCollision(keptCollider, g);
    // Bodies kept apart likewise: every pair here names one of the destroyed balls.
    for (size_t i = 1; i < balls.size(); ++i) {
        Physics::ignoreBodyCollision(*balls[i]->get<Rigidbody>(), kept);
        Physics::ignoreBodyCollision(*balls[i]->get<Rigidbody>(), *balls[i - 1]->get<Rigidbody>());
    }
    engine.runFor(0.1f, 0.02f);
    for (GameObject* b : balls) engine.world().destroy(*b);
    keptCollider.setEnabled(false);
    engine.runFor(0.1f, 0.02f);
    EXPECT_EQ(physicsImpl(PhysicsWorld::get()).ignored.size(), 1u);
    EXPECT_EQ(physicsImpl(PhysicsWorld::get()).apart.pairs(), 0u);
    keptCollider.setEnabled(true);
    EXPECT_TRUE(Physics::getIgnoreCollision(g, keptCollider));
}

TEST_F(PhysicsTest, IgnoringAfterContactLetsTheBodyFallThrough) {
    BoxCollider& g = ground();
    Rigidbody& rb = ball("Ball", {0, 1, 0});
    engine.runFor(1.0f, 0.02f);
    ASSERT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    Physics::ignoreCollision(*rb.gameObject().get<SphereCollider>(), g);
    // A resting body may have gone to sleep, and a sleeping body would not start to fall just
    // because its support is now ignored.
    rb.wakeUp();
    engine.runFor(1.0f, 0.02f);
    EXPECT_LT(rb.transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, IgnoringOneColliderOfABodyLeavesItsOthersSolid) {
    for (bool byLayer : {false, true}) {
        Engine e;
        GameObject& floorObj = e.world().create("Floor");
        floorObj.transform().localPosition = {0, -0.5f, 0};
        auto& floor = floorObj.add<BoxCollider>();
        floor.size = {20, 1, 20};
        GameObject& body = e.world().create("Body");
        body.transform().localPosition = {0, 3, 0};
        body.add<BoxCollider>();
        body.add<Rigidbody>().setFreezeRotation(true);
        GameObject& foot = e.world().create("Foot", &body.transform());
        foot.transform().localPosition = {0, -1, 0};
        SphereCollider& footCollider = foot.add<SphereCollider>();
        if (byLayer) {
            // Only the child changes layer. The body's own box keeps its layer and still meets the
            // floor.
            foot.layer = 9;
            Physics::ignoreLayerCollision(0, 9);
        } else {
            Physics::ignoreCollision(footCollider, floor);
        }
        e.runFor(2.0f, 0.02f);
        // The box's half height is 0.5. If the foot still collided, the body would stop at 1.5
        // instead.
        EXPECT_NEAR(body.transform().position().y, 0.5f, 0.05f) << "by layer " << byLayer << ": the foot sinks in, the box rests";
    }
}

TEST_F(PhysicsTest, IgnoringOneColliderOfARestingBodyAfterContactDropsItOntoTheOthers) {
    BoxCollider& floor = ground();
    SphereCollider& footCollider = footedBody();
    Transform& body = footCollider.transform().parent()->gameObject().transform();
    engine.runFor(2.0f, 0.02f);
    ASSERT_NEAR(body.position().y, 1.5f, 0.05f) << "standing on the foot";
    Physics::ignoreCollision(footCollider, floor);
    engine.runFor(2.0f, 0.02f);
    EXPECT_NEAR(body.position().y, 0.5f, 0.05f) << "the foot's old contact no longer holds it up";
}

// Two walkers in one spot, each a body with a solid capsule and a trigger for hands, and a
// kinematic box standing in both their hands.
class BodiesApart : public PhysicsTest {
protected:
    struct Walker {
        Rigidbody* rb;
        Probe* probe;
    };
    Walker walker(const std::string& name, Vec3 at) {
        GameObject& o = object(name, at);
        o.add<CapsuleCollider>();
        auto& hands = o.add<BoxCollider>();
        hands.isTrigger = true;
        hands.size = {1, 1, 2};
        auto& rb = o.add<Rigidbody>();
        rb.setUseGravity(false);
        rb.setFreezeRotation(true);
        return {&rb, &o.add<Probe>()};
    }
    Walker a = walker("A", {0, 0, 0}), b = walker("B", {0.3f, 0, 0});
    Probe* stander = nullptr;
    void SetUp() override {
        BoxCollider& s = box("Stander", {0, 0, 0.8f}, {0.4f, 0.4f, 0.4f});
        s.gameObject().add<Rigidbody>().setKinematic(true);
        stander = &s.gameObject().add<Probe>();
    }
    /// Broadphase pairs between anything of A and anything of B.
    int pairsBetweenAAndB() {
        auto& im = physicsImpl(PhysicsWorld::get());
        auto ownerOf = [&im](const btBroadphaseProxy* p) -> const Rigidbody* {
            auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
            int32_t c = im.colliderAt(o, 0);
            return c >= 0 ? im.colliders[size_t(c)].collider->attachedRigidbody() : nullptr;
        };
        int n = 0;
        btBroadphasePairArray& pairs = im.broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const Rigidbody *x = ownerOf(pairs[i].m_pProxy0), *y = ownerOf(pairs[i].m_pProxy1);
            n += (x == a.rb && y == b.rb) || (x == b.rb && y == a.rb);
        }
        return n;
    }
    static int naming(const Probe& p, const std::string& name, size_t from) {
        int n = 0;
        for (size_t i = from; i < p.log.size(); ++i) n += p.log[i].ends_with(" " + name);
        return n;
    }
};

TEST_F(BodiesApart, NeitherTouchesNorMeetsTheOtherWhileTheRestStillMeetsBoth) {
    step(2);
    ASSERT_GT(naming(*a.probe, "B", 0), 0) << "the hands meet the other walker before";
    ASSERT_GT(pairsBetweenAAndB(), 0);
    Physics::ignoreBodyCollision(*a.rb, *b.rb);
    EXPECT_TRUE(Physics::getIgnoreBodyCollision(*b.rb, *a.rb));
    step();  // the pairs part: an exit each way
    const size_t fromA = a.probe->log.size(), fromB = b.probe->log.size(), fromStander = stander->log.size();
    const float bx = b.rb->transform().position().x;
    // A collider that joins a body later is kept apart as well.
    GameObject& elbow = engine.world().create("Elbow", &a.rb->transform());
    elbow.add<SphereCollider>().isTrigger = true;
    step(5);
    EXPECT_EQ(pairsBetweenAAndB(), 0);
    EXPECT_EQ(naming(*a.probe, "B", fromA), 0);
    EXPECT_EQ(naming(*b.probe, "A", fromB), 0);
    EXPECT_EQ(naming(*b.probe, "Elbow", fromB), 0);
    EXPECT_NEAR(b.rb->transform().position().x, bx, 1e-4f) << "nothing pushes them apart";
    // The rest of the world still meets both hands, and queries still find both bodies.
    EXPECT_GE(naming(*stander, "A", fromStander), 5);
    EXPECT_GE(naming(*stander, "B", fromStander), 5);
    std::vector<Collider*> found;
    Physics::overlapSphere({0.15f, 0, 0}, 0.2f, found);
    int bodiesFound = 0;
    for (Collider* c : found) bodiesFound += c->attachedRigidbody() == a.rb || c->attachedRigidbody() == b.rb;
    EXPECT_GE(bodiesFound, 2);
    auto hit = Physics::raycast(Vec3{0.3f, 0, -5}, Vec3{0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->collider->attachedRigidbody() == a.rb || hit->collider->attachedRigidbody() == b.rb);
    // Un-ignored, they meet again where they stand.
    Physics::ignoreBodyCollision(*a.rb, *b.rb, false);
    step(2);
    EXPECT_GT(naming(*a.probe, "B", fromA), 0);
}

TEST_F(PhysicsTest, UnignoringAPairThatAlreadyOverlapsTouchesAgainWithoutAMove) {
    // Nothing moves here, so no broadphase update would find the pair again by itself.
    BoxCollider& zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.isTrigger = true;
    Probe& probe = zone.gameObject().add<Probe>();
    SphereCollider& s = sphere("Visitor", {0, 0, 0});
    s.gameObject().add<Rigidbody>().setKinematic(true);
    step(2);
    ASSERT_EQ(probe.enters, 1);
    Physics::ignoreCollision(zone, s);
    step(2);
    EXPECT_EQ(probe.exits, 1);
    Physics::ignoreCollision(zone, s, false);
    EXPECT_FALSE(Physics::getIgnoreCollision(s, zone));
    step(2);
    EXPECT_EQ(probe.enters, 2);
    EXPECT_EQ(probe.log.back(), "stay Visitor");
}

// Destroys whatever it touches and then itself, inside the callbacks.
class Destroyer : public Behaviour {
public:
    int calls = 0;
    void onTriggerEnter(Collider& other) override {
        ++calls;
        // Destruction waits for the end of the frame, so the object can still be used on the next
        // line. Deactivating it there takes it out of play at once, before other components get
        // their turn.
        destroy(other.gameObject());
        other.gameObject().setActive(false);
    }
    void onCollisionEnter(const Collision& c) override {
        ++calls;
        destroy(*c.gameObject);
    }
};

TEST_F(PhysicsTest, EventsSurviveCallbacksThatDestroyTheOtherObject) {
    BoxCollider& z = box("Zone", {0, 0, 0}, {4, 4, 4});
    z.isTrigger = true;
    // Added before the probe on purpose: callbacks reach components in the order they were added,
    // and the probe must find the victims already gone.
    Destroyer& d = z.gameObject().add<Destroyer>();
    Probe& zoneProbe = z.gameObject().add<Probe>();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle.
    std::vector<Ref<Probe>> victims;
    for (int i = 0; i < 3; ++i) {
        // The centres are at x = -1, 0 and 1 with radius 0.3, so all three lie inside the zone
        // without touching each other.
        Rigidbody& rb = ball("Victim" + std::to_string(i), {float(i) - 1, 0, 0}, 0.3f);
        rb.setUseGravity(false);
        victims.emplace_back(rb.gameObject().add<Probe>());
    }
    step();
    EXPECT_EQ(d.calls, 3);
    EXPECT_TRUE(zoneProbe.log.empty()) << "each victim was gone before the probe's turn";
    for (auto& v : victims) EXPECT_FALSE(v) << "destroyed at the end of the frame";
    step(3);
    EXPECT_EQ(d.calls, 3);
    EXPECT_EQ(engine.world().find("Victim0"), nullptr);
}

TEST_F(PhysicsTest, ChildTriggerReportsToItsBodysObjectToo) {
    GameObject& zombie = object("Zombie", {0, 0, 0});
    Rigidbody& rb = zombie.add<Rigidbody>();
    rb.setKinematic(true);
    Probe& root = zombie.add<Probe>();
    GameObject& hitbox = engine.world().create("Hitbox", &zombie.transform());
    hitbox.add<BoxCollider>().isTrigger = true;
    Probe& child = hitbox.add<Probe>();
    box("Wall", {0.5f, 0, 0});  // static; the trigger rides on a body
    step();
    EXPECT_EQ(child.log, std::vector<std::string>{"enter Wall"});
    // The hitbox has no body of its own and belongs to its parent's, so the parent's object hears
    // the same event, once.
    EXPECT_EQ(root.log, std::vector<std::string>{"enter Wall"});
}

// A pack on a layer that ignores itself (the game's zombies): its members stand in one spot and
// never meet each other, yet everything else meets them: a trigger made where they stand at the
// next step, the trigger when a member walks into it, rays and sphere checks.
TEST_F(PhysicsTest, APackOnALayerThatIgnoresItselfMeetsEverythingButItself) {
    constexpr int kPack = 12;
    Physics::ignoreLayerCollision(kPack, kPack);
    std::vector<Probe*> members;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {  // three together, the fourth 10 m off
        SphereCollider& s = sphere("Member" + std::to_string(i), {i < 3 ? 0.1f * float(i) : 10.0f, 0, 0});
        s.gameObject().layer = kPack;
        bodies.push_back(&s.gameObject().add<Rigidbody>());
        bodies.back()->setKinematic(true);
        members.push_back(&s.gameObject().add<Probe>());
    }
    step(5);
    for (Probe* m : members) EXPECT_TRUE(m->log.empty()) << m->gameObject().name << ": " << m->log.front();

    BoxCollider& flame = box("Flame", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    flame.isTrigger = true;
    Probe& burnt = flame.gameObject().add<Probe>();
    step();
    EXPECT_EQ(burnt.enters, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(members[i]->log, std::vector<std::string>{"enter Flame"}) << i;

    // The fourth walks in: into the flame, still never meeting its pack.
    bodies[3]->transform().localPosition = {0.3f, 0, 0};
    step();
    EXPECT_EQ(members[3]->log, std::vector<std::string>{"enter Flame"});
    EXPECT_EQ(burnt.enters, 4);
    for (Probe* m : members)
        for (const std::string& line : m->log) EXPECT_EQ(line.find("Member"), std::string::npos) << line;

    const auto hit = Physics::raycast(Vec3{-5, 0, 0}, Vec3{1, 0, 0});
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->collider.get(), nullptr);
    EXPECT_EQ(hit->collider.get()->gameObject().name, "Member0");
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 0.2f, 1 << kPack).size(), 4u);
}

}  // namespace physics_test
