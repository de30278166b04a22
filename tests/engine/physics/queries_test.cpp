/*
 * Builds small scenes and checks ray casts, sphere overlaps, closest points and layer lookups
 * against distances worked out by hand. Boxes are one unit wide unless a size is given, so a face
 * lies half a unit before the centre. Many tests query straight after building the scene, without
 * a step; those that check scaling or a move step first so that the change is in place.
 */
#include "physics_fixture.h"

namespace physics_test {

TEST_F(PhysicsTest, RayStopsAtNearestOfTwoBoxesWithItsFaceNormal) {
    box("Far", {0, 0, 10});
    box("Near", {0, 0, 5});
    auto hit = Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    // Without a body the hit carries the collider's own transform; with one it is the body's, as
    // the Head test below shows.
    EXPECT_EQ(hit->transform.get(), &hit->collider->transform());
    EXPECT_FALSE(hit->rigidbody);

    auto all = Physics::raycastAll(Ray{{0, 0, 0}, Vec3::forward()}, 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().name, "Near");
    EXPECT_EQ(all[1].collider->gameObject().name, "Far");
}

TEST_F(PhysicsTest, RayIntoAKeptListFindsWhatThisCastHitsAndNothingOfTheLast) {
    box("Far", {0, 0, 10});
    box("Near", {0, 0, 5});
    box("Aside", {5, 0, 0});
    std::vector<RaycastHit> hits;
    Physics::raycastAll(Ray{{0, 0, 0}, Vec3::forward()}, hits, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "Far");
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    // The same vector is passed again without clearing it: one hit now, where there were two,
    // shows that the call replaces the old contents.
    Physics::raycastAll(Ray{{0, 0, 0}, Vec3::right()}, hits, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Aside");
    Physics::raycastAll(Ray{{0, 0, 0}, Vec3::back()}, hits, 100);
    EXPECT_TRUE(hits.empty());
}

TEST_F(PhysicsTest, RayRespectsDistanceMaskTriggersAndStartInside) {
    box("Wall", {0, 0, 5}).gameObject().layer = 8;
    box("Zone", {0, 0, 2}).isTrigger = true;
    box("Around", {0, 0, 0}, {2, 2, 2});
    Ray ray{{0, 0, 0}, Vec3::forward()};
    EXPECT_FALSE(Physics::raycast(ray, 4)) << "too short";
    EXPECT_FALSE(Physics::raycast(ray, 100, ~(1 << 8))) << "layer masked out";
    EXPECT_EQ(Physics::raycast(ray, 100)->collider->gameObject().name, "Wall") << "triggers and the box around the origin are skipped";
    // With triggers asked for, Zone's face at 1.5 comes before the wall's at 4.5.
    EXPECT_EQ(Physics::raycast(ray, 100, Physics::kDefaultRaycastLayers, true)->collider->gameObject().name, "Zone");
}

TEST_F(PhysicsTest, RayOnChildColliderReportsTheBodysTransform) {
    GameObject& root = object("Zombie", {0, 0, 5});
    Rigidbody& rb = root.add<Rigidbody>();
    rb.setKinematic(true);
    root.add<BoxCollider>().center = {0, 0, -2};  // first child, out of the ray's way
    GameObject& head = engine.world().create("Head", &root.transform());
    head.transform().localPosition = {0, 2, 0};
    head.add<SphereCollider>();
    auto hit = Physics::raycast(Ray{{0, 2, 0}, Vec3::forward()}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name, "Head");
    EXPECT_EQ(hit->rigidbody.get(), &rb);
    EXPECT_EQ(hit->transform.get(), &root.transform());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayPastABodyGoesThroughAllOfItsCollidersAndOnlyThose) {
    // A body with a solid on its own object and a mesh (its own collision
    // object) on a child, both across a downward ray; another body below them.
    GameObject& self = object("Self", {0, 5, 0});
    Rigidbody& rb = self.add<Rigidbody>();
    rb.setKinematic(true);
    self.add<BoxCollider>();
    GameObject& plate = engine.world().create("Plate", &self.transform());
    plate.transform().localPosition = {0, -1, 0};
    plate.add<MeshCollider>().setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 1, 2, 0, 2, 3});
    ball("Other", {0, 2, 0});
    ground();
    Ray down{{0, 10, 0}, Vec3::down()};
    EXPECT_EQ(Physics::raycast(down, 100)->collider->gameObject().name, "Self");
    auto past = Physics::raycastPast(down, &rb, 100);
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider->gameObject().name, "Other");
    // Other's top is at 2 + 0.5 = 2.5, and 10 - 2.5 = 7.5. The plate at y 4 would have given 6 if
    // its separate collision object were not passed over too.
    EXPECT_NEAR(past->distance, 7.5f, 1e-3f);
    EXPECT_EQ(Physics::raycastPast(down, nullptr, 100)->collider->gameObject().name, "Self");
    EXPECT_FALSE(Physics::raycastPast(down, &rb, 4)) << "nothing else within reach";
}

TEST_F(PhysicsTest, ScaleAppliesToShapes) {
    BoxCollider& b = box("Crate", {0, 0, 10});
    b.transform().localScale = {4, 4, 4};
    step();
    // Scale 4 on a unit box gives half extents of 2, so the near face is at 10 - 2 = 8.
    EXPECT_NEAR(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()})->distance, 8.0f, 1e-3f);
    EXPECT_NEAR(b.bounds().extents.x, 2.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovedStaticColliderIsFoundAtItsNewPlace) {
    BoxCollider& b = box("Door", {0, 0, 5});
    step();
    // The step before this makes it a move of a collider already in place at z 5; the face is then
    // expected at 20 - 0.5 = 19.5.
    b.transform().localPosition = {0, 0, 20};
    step();
    EXPECT_NEAR(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()})->distance, 19.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereReturnsTouchingCollidersInCreationOrder) {
    box("C", {2, 0, 0});
    box("A", {-2, 0, 0});
    box("Outside", {10, 0, 0});
    box("Zone", {0, 0, 1}).isTrigger = true;
    box("Masked", {0, 2, 0}).gameObject().layer = 9;
    std::vector<std::string> names;
    for (Collider* c : Physics::overlapSphere({0, 0, 0}, 1.6f)) names.push_back(c->gameObject().name);
    // C, A and Masked have faces 1.5 away and Zone 0.5, all within 1.6. Sorting by name or by
    // distance would give another order. Triggers count here by default, unlike in a raycast.
    EXPECT_EQ(names, (std::vector<std::string>{"C", "A", "Zone", "Masked"}));
    EXPECT_EQ(Physics::overlapSphere({0, 0, 0}, 1.6f, ~(1 << 9), false).size(), 2u);
    // Outside reaches z 0.5. From z 1.4 the gap is 0.9, under the radius of 1; from 1.6 it is 1.1.
    EXPECT_TRUE(Physics::checkSphere({10, 0, 1.4f}, 1));
    EXPECT_FALSE(Physics::checkSphere({10, 0, 1.6f}, 1)) << "box corners are not the sphere's box";
}

TEST_F(PhysicsTest, ClosestPointOnEachShape) {
    BoxCollider& b = box("Box", {0, 0, 0}, {2, 2, 2});
    SphereCollider& s = sphere("Sphere", {10, 0, 0}, 1);
    CapsuleCollider& c = object("Capsule", {20, 0, 0}).add<CapsuleCollider>();
    struct Case {
        Collider* collider;
        Vec3 query, expected;
    } cases[] = {
        {&b, {5, 0.5f, 0}, {1, 0.5f, 0}},
        {&b, {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}},  // inside: the point itself
        {&s, {10, 5, 0}, {10, 1, 0}},
        {&c, {20, 5, 0}, {20, 1, 0}},            // cap
        {&c, {23, 0.2f, 0}, {20.5f, 0.2f, 0}},   // side
    };
    // The box clamps each axis to its half size of 1. The capsule has radius 0.5 and its top at y
    // 1, so its sides are straight up to y 0.5 and a query at y 0.2 lands on the side, at x 20.5.
    for (const Case& k : cases) {
        Vec3 p = k.collider->closestPoint(k.query);
        EXPECT_NEAR(distance(p, k.expected), 0, 1e-4f) << k.collider->gameObject().name << " " << p.str();
    }
}

TEST_F(PhysicsTest, MeshColliderIsHitAndOverlapped) {
    MeshCollider& m = object("Level", {0, 0, 0}).add<MeshCollider>();
    // Two triangles form a flat square at y 0, wound so that their right-hand normal points up,
    // which is the hit normal expected below.
    m.setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    auto hit = Physics::raycast(Ray{{1, 5, 1}, Vec3::down()}, 50);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 5, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    EXPECT_TRUE(Physics::checkSphere({3, 0.4f, 3}, 0.5f));
    EXPECT_FALSE(Physics::checkSphere({3, 0.6f, 3}, 0.5f));

    LogCapture logs;
    // One vertex but indices up to 2: the mesh is refused with a log line and the previous one is
    // gone as well, so the ray that hit before now misses.
    m.setMesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(logs.contains("MeshCollider"));
    EXPECT_FALSE(Physics::raycast(Ray{{1, 5, 1}, Vec3::down()}, 50));
}

TEST_F(PhysicsTest, DisabledColliderIsInvisibleToQueries) {
    BoxCollider& b = box("Box", {0, 0, 5});
    // Must take effect for queries at once, as no step follows.
    b.setEnabled(false);
    EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()}));
    b.setEnabled(true);
    EXPECT_TRUE(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()}));
    b.gameObject().setActive(false);
    EXPECT_TRUE(Physics::overlapSphere({0, 0, 5}, 1).empty());
}

TEST_F(PhysicsTest, LayerNamesAndMasks) {
    EXPECT_EQ(Physics::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Physics::nameToLayer("Zombies"), -1);
    Physics::setLayerName(9, "Zombies");
    EXPECT_EQ(Physics::nameToLayer("Zombies"), 9);
    EXPECT_EQ(Physics::getMask({"Default", "Zombies"}), (1 << 0) | (1 << 9));
    box("Hidden", {0, 0, 5}).gameObject().layer = Physics::kIgnoreRaycastLayer;
    EXPECT_FALSE(Physics::raycast(Ray{{0, 0, 0}, Vec3::forward()}));
    // Capture starts here so that the count of 2 covers just the zero ray direction and layer 40,
    // which lies outside the 32 bits of an int mask.
    LogCapture logs;
    EXPECT_EQ(Physics::raycast(Ray{{0, 0, 0}, Vec3::zero()}), std::nullopt);
    Physics::ignoreLayerCollision(40, 1);
    EXPECT_EQ(logs.lines().size(), 2u);
}

}  // namespace physics_test
