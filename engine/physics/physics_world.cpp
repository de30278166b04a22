#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/library_heap.h"
#include "engine/core/log.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;
using physics_detail::worldPose;
using Impl = PhysicsWorld::Impl;

namespace {

constexpr int32_t kBodyRoom = 256;
// A moved object's box in the broadphase is this much larger than the object,
// so one that shuffles about on the spot (a zombie in a pack) is looked up
// against its neighbours again only once it has gone this far, rather than
// every frame. The narrowphase still decides what touches.
constexpr float kBroadphaseRoom = 0.5f;

// Bullet takes its memory from the engine (see library_heap.h): the contact
// algorithms and broadphase nodes that every passing bullet or casing makes
// and drops come from kept blocks. Set before main, ahead of any Bullet allocation.
void* bulletAlloc(size_t size) { return library_heap::take(size); }
void bulletFree(void* p) { library_heap::give(p); }
[[maybe_unused]] const bool kBulletOnEngineHeap = (btAlignedAllocSetCustom(bulletAlloc, bulletFree), true);

// Bullet asks this when two proxies begin to overlap and stores the pair only on true. A stored
// pair is not asked about again, so a change of layer or ignore list needs refreshPairs to take
// effect.
struct PairFilter : btOverlapFilterCallback {
    const Impl* impl;
    explicit PairFilter(const Impl* i) : impl(i) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a && b && impl->shouldPair(*a, *b);
    }
};

// The broadphase keeps a body's pair while any of its colliders may touch
// the other side; this drops the single child pairs that may not (ignored
// pairs, layers) inside the compound's narrowphase.
bool childPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    auto* im = static_cast<const Impl*>(a->getUserPointer());
    if (!im || im != b->getUserPointer()) return true;
    int32_t sa = a->getUserIndex(), sb = b->getUserIndex();
    auto valid = [im](int32_t s, const btCollisionShape* shape) {
        return s >= 0 && s < int32_t(im->colliders.size()) && im->colliders[s].collider &&
               im->colliders[s].shape.get() == shape;
    };
    if (!valid(sa, a) || !valid(sb, b)) return true;
    return im->collidersInteract(sa, sb);
}

// Hands out the most recently freed slot, else appends one. Appending may move the whole vector,
// so references to records taken before the call must not be used after it.
template <class Record>
int32_t takeSlot(std::vector<Record>& list, std::vector<int32_t>& freeList) {
    if (!freeList.empty()) {
        int32_t s = freeList.back();
        freeList.pop_back();
        return s;
    }
    list.emplace_back();
    return int32_t(list.size() - 1);
}

}  // namespace

// ---------------------------------------------------------------------------
// Service
// ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defaulted in this file because Impl must be a complete type where its owning pointer is
// destroyed.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::fixedStep(float dt) { impl_->step(dt); }
Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::setGravity(Vec3 g) {
    // Kept beside Bullet's own copy because applyBodyProps reads it whenever it sets up a body
    // that uses gravity.
    impl_->gravity = g;
    impl_->world.setGravity(toBt(g));
}

Impl::Impl() {
    filter = std::make_unique<PairFilter>(this);
    gCompoundChildShapePairCallback = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    world.setGravity(toBt(gravity));
    // Static geometry keeps its bounds until we move it ourselves.
    world.setForceUpdateAllAabbs(false);
    std::fill(std::begin(layerMatrix), std::end(layerMatrix), ~0u);
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[2] = "Ignore Raycast";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    // Body records for a busy fight, with room in their lists, made now rather
    // than as bodies first reach each number; taken lowest slot first, as new ones would be.
    bodies.resize(kBodyRoom);
    for (int32_t s = kBodyRoom; s-- > 0;) {
        bodies[s].members.reserve(4);
        bodies[s].solids.reserve(4);
        freeBodies.push_back(s);
    }
}

Impl::~Impl() {
    // Components normally leave before the service does; any that remain
    // must not call back into a dead world.
    for (auto& r : colliders) {
        if (r.object) world.removeCollisionObject(r.object.get());
        if (r.collider) r.collider->world_ = nullptr, r.collider->slot_ = -1;
    }
    for (auto& b : bodies) {
        if (b.inWorld) world.removeRigidBody(b.body.get());
        if (b.rb) b.rb->world_ = nullptr, b.rb->slot_ = -1;
    }
    for (Rigidbody* rb : apartOwners)
        if (rb) rb->apartIndex_ = -1, rb->apartWorld_ = nullptr;
}

// ---------------------------------------------------------------------------
// Registration
// ---------------------------------------------------------------------------

void Impl::addCollider(Collider& c) {
    // Nothing is built here. The shape and the owning body are worked out at the next flush, so
    // several changes before it cost a single build.
    int32_t slot = takeSlot(colliders, freeColliders);
    ColliderRecord& r = colliders[slot];
    r = ColliderRecord{};
    r.collider = &c;
    // Tells this use of the slot apart from earlier ones; contact pairs remember serials, which
    // lets removeCollider drop exactly the pairs of this collider.
    r.serial = nextSerial++;
    c.slot_ = slot;
    ++liveColliders;
    markPending(slot);
}

void Impl::removeCollider(Collider& c) {
    int32_t slot = c.slot_;
    if (slot < 0 || slot >= int32_t(colliders.size()) || colliders[slot].collider != &c) return;
    detachCollider(slot);
    // Its contact pairs go stale with the record: the next gathering drops them without an exit.
    std::erase(pendingColliders, slot);
    colliders[slot] = ColliderRecord{};
    freeColliders.push_back(slot);
    c.slot_ = -1;
    --liveColliders;
}

void Impl::addBody(Rigidbody& rb) {
    int32_t slot = takeSlot(bodies, freeBodies);
    BodyRecord& b = bodies[slot];
    b.clear();
    b.rb = &rb;
    if (apartBySlot.size() < bodies.size()) apartBySlot.resize(bodies.size(), -1);
    apartBySlot[size_t(slot)] = rb.apartIndex_;
    rb.slot_ = slot;
    ++liveBodies;
    markBodyPending(slot);
    // Colliders already registered below this body may now belong to it.
    std::vector<Collider*>& below = scratchColliders;
    below.clear();
    rb.gameObject().appendAllInChildren(below);
    for (Collider* c : below)
        if (c->world_ && c->slot_ >= 0) markPending(c->slot_);
}

void Impl::removeBody(Rigidbody& rb) {
    int32_t slot = rb.slot_;
    if (slot < 0 || slot >= int32_t(bodies.size()) || bodies[slot].rb != &rb) return;
    BodyRecord& b = bodies[slot];
    if (b.body) {
        rb.velocity_ = fromBt(b.body->getLinearVelocity());
        rb.angularVelocity_ = fromBt(b.body->getAngularVelocity());
    }
    // Colliders fall back to being static (or to a body further up) at the next flush.
    std::vector<int32_t>& members = scratchSlots;  // detaching changes b.members
    members.assign(b.members.begin(), b.members.end());
    for (int32_t m : members) {
        detachCollider(m);
        markPending(m);
    }
    if (b.inWorld) world.removeRigidBody(b.body.get());
    std::erase(pendingBodies, slot);
    b.clear();
    apartBySlot[size_t(slot)] = -1;
    freeBodies.push_back(slot);
    rb.slot_ = -1;
    --liveBodies;
}

// The pending flag keeps a slot in the queue at most once, however often it is marked between two
// flushes.
void Impl::markPending(int32_t slot) {
    if (colliders[slot].pending) return;
    colliders[slot].pending = true;
    pendingColliders.push_back(slot);
}

void Impl::markBodyPending(int32_t slot) {
    if (bodies[slot].pending) return;
    bodies[slot].pending = true;
    pendingBodies.push_back(slot);
}

// ---------------------------------------------------------------------------
// Applying changes
// ---------------------------------------------------------------------------

void Impl::flush() {
    if (pendingBodies.empty() && pendingColliders.empty()) return;
    for (size_t i = 0; i < pendingBodies.size(); ++i)
        if (!bodies[pendingBodies[i]].body) createBody(pendingBodies[i]);
    // Resolving may queue further work; walk by index.
    for (size_t i = 0; i < pendingColliders.size(); ++i) {
        int32_t slot = pendingColliders[i];
        colliders[slot].pending = false;
        if (colliders[slot].collider) resolveCollider(slot);
    }
    pendingColliders.clear();
    for (size_t i = 0; i < pendingBodies.size(); ++i) {
        int32_t slot = pendingBodies[i];
        bodies[slot].pending = false;
        if (bodies[slot].rb) rebuildBody(slot);
    }
    pendingBodies.clear();
    // A scene load inserts hundreds of proxies in a row; rebalance the trees
    // once rather than leaving queries to walk a lopsided one.
    if (liveColliders > 2 * collidersAtLastOptimize + 64) {
        broadphase.rebalance();
        collidersAtLastOptimize = liveColliders;
    }
}

int32_t Impl::ownerBodySlot(const Collider& c) const {
    // Starts at the collider's own object and climbs, so the nearest registered body wins. A
    // Rigidbody that is not registered is passed over, and -1 means the collider is static.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().get<Rigidbody>(); rb && rb->world_ && rb->slot_ >= 0) return rb->slot_;
    return -1;
}

void Impl::resolveCollider(int32_t slot) {
    ColliderRecord& r = colliders[slot];
    int32_t owner = ownerBodySlot(*r.collider);
    uint64_t lineage = 0;
    Pose pose = worldPose(r.collider->transform(), &lineage);
    Collider::Shape shape = r.collider->localShape();
    // Compares what the shape was built from with what it would be built from now. Position and
    // rotation are left out because syncCollider can carry those over without a rebuild.
    bool shapeSame = r.built == shape && r.builtScale == pose.scale && r.builtTrigger == r.collider->isTrigger;
    if (auto* m = dynamic_cast<MeshCollider*>(r.collider)) shapeSame = shapeSame && r.builtMesh == m->meshVersion();
    bool attached = r.object || r.child >= 0;
    if (attached && owner == r.body && shapeSame) {
        // The owner is the same even if the chain of parents changed; storing the new lineage
        // spares syncCollider another owner lookup.
        r.lineage = lineage;
        return;
    }
    detachCollider(slot);
    attachCollider(slot, owner);
}

void Impl::detachCollider(int32_t slot) {
    ColliderRecord& r = colliders[slot];
    // Bullet holds a plain pointer to the object, so it must leave the world before it is freed.
    if (r.object) {
        world.removeCollisionObject(r.object.get());
        r.object.reset();
    }
    if (r.body >= 0) {
        BodyRecord& b = bodies[r.body];
        std::erase(b.members, slot);
        if (r.child >= 0 && r.child < int32_t(b.solids.size())) {
            // Leaves a hole instead of erasing, because positions in solids are the compound's
            // child indices and the other children must keep theirs until rebuildBody numbers them
            // afresh.
            b.solids[r.child] = -1;
            b.shapeDirty = true;
            markBodyPending(r.body);
        }
    }
    r.body = -1;
    r.child = -1;
    // Freed from the outside in: a mesh shape points into meshArray, which in turn points into the
    // vertex and index lists.
    r.shape.reset();
    r.meshArray.reset();
    r.meshVertices.clear();
    r.meshIndices.clear();
}

void Impl::attachCollider(int32_t slot, int32_t body) {
    ColliderRecord& r = colliders[slot];
    Collider& c = *r.collider;
    // The record notes pose, shape, scale, trigger state, layer and mesh version as used for this
    // build. syncCollider compares against them, so a new input to the shape has to be recorded
    // here too.
    r.pose = worldPose(c.transform(), &r.lineage);
    r.built = c.localShape();
    r.builtScale = r.pose.scale;
    r.builtTrigger = c.isTrigger;
    r.layer = c.gameObject().layer;
    if (auto* m = dynamic_cast<MeshCollider*>(&c)) r.builtMesh = m->meshVersion();
    r.body = body;
    r.scaled = physics_detail::scaledShape(r.built, r.builtScale);
    const Collider::Shape& scaled = r.scaled;
    bool sound = physics_detail::finite(r.pose) && physics_detail::finite(scaled.center) &&
                 physics_detail::finite(scaled.halfExtents) && std::isfinite(scaled.radius) &&
                 std::isfinite(scaled.height);
    if (!sound) {
        // Bullet cannot hold it; the collider is left out until its numbers are real.
        if (!r.unbuilt)
            log("Collider on '" + c.gameObject().name + "' has a size or pose that is not a number; it is left out");
        // While this is set, syncCollider retries the build whenever position and rotation are
        // finite, and the message above is not repeated.
        r.unbuilt = true;
        // Still listed as a member, so that removeBody detaches and requeues it with the others.
        if (body >= 0) bodies[body].members.push_back(slot);
        return;
    }
    r.unbuilt = false;
    r.shape = makeShape(r, scaled);
    if (r.shape) {
        r.shape->setUserPointer(this);  // lets childPairAllowed find the collider
        r.shape->setUserIndex(slot);
    }
    if (body >= 0) bodies[body].members.push_back(slot);
    // Bullet's no-response flag belongs to a whole collision object, so a trigger cannot be one
    // child of a solid compound. The triangle mesh shape used here is meant for geometry that does
    // not move dynamically. Both therefore get an object of their own that follows the body.
    bool solidChild = body >= 0 && !c.isTrigger && r.built.kind != Collider::Shape::Mesh;
    if (solidChild) {
        BodyRecord& b = bodies[body];
        b.shapeDirty = true;
        markBodyPending(body);
        return;  // placed in the compound by rebuildBody
    }
    // There is no shape for a mesh without triangles; such a collider stays registered but has
    // nothing in Bullet.
    if (r.shape) buildOwnObject(slot);
}

// Expresses the collider in the body's frame by undoing the body's position and then its rotation.
// An unrotated body at (10, 0, 0) and a shape centre at (12, 0, 0) give an offset of (2, 0, 0).
// b.pose must be up to date, or the offset absorbs the body's own movement.
btTransform Impl::childTransform(const ColliderRecord& r, const BodyRecord& b) const {
    Pose cp = worldPose(r.collider->transform());
    Collider::Shape s = physics_detail::scaledShape(r.built, cp.scale);
    Vec3 center = cp.position + cp.rotation * s.center;
    Quat inv = b.pose.rotation.inverse();
    return btTransform(toBt((inv * cp.rotation).normalized()), toBt(inv * (center - b.pose.position)));
}

void Impl::buildOwnObject(int32_t slot) {
    ColliderRecord& r = colliders[slot];
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(r.shape.get());
    o->setUserIndex(kColliderObject);
    o->setUserIndex2(slot);
    o->setUserIndex3(r.body);  // for the pair filter, which asks about every pair and should not miss the cache
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.builtTrigger || r.body >= 0) {
        // Triggers and shapes riding on a body move; keep them awake so their
        // pairs are always tested.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        o->setActivationState(DISABLE_DEACTIVATION);
    }
    if (r.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    physics_detail::WorldShape w = physics_detail::placeShape(r.built, r.pose);
    btTransform t(toBt(r.pose.rotation), toBt(r.built.kind == Collider::Shape::Mesh ? r.pose.position : w.center));
    o->setWorldTransform(t);
    o->setInterpolationWorldTransform(t);
    r.object = std::move(o);
    const LayerFilter f = layerFilter(*r.object);
    world.addCollisionObject(r.object.get(), f.group, f.mask);
    r.placed = false;  // the world gave it a box of its own, without the room
}

std::unique_ptr<btCollisionShape> Impl::makeShape(ColliderRecord& r, const Collider::Shape& s) {
    switch (s.kind) {
        case Collider::Shape::Box: return std::make_unique<btBoxShape>(toBt(s.halfExtents));
        case Collider::Shape::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case Collider::Shape::Capsule: {
            // Bullet's capsule height is only the stretch between the two cap centres. Height 2
            // with radius 0.5 gives 1; height 0.8 with radius 0.5 would give -0.2 and is held at
            // 0, which is a sphere.
            float r0 = s.radius, h = std::max(0.0f, s.height - 2 * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r0, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r0, h);
            return std::make_unique<btCapsuleShape>(r0, h);
        }
        case Collider::Shape::Mesh: {
            auto& m = static_cast<const MeshCollider&>(*r.collider);
            if (m.triangleCount() == 0) return nullptr;
            r.meshVertices.clear();
            // Scale is baked into the copied vertices, so a change of scale needs a new shape.
            for (Vec3 v : m.vertices()) r.meshVertices.push_back(toBt(engine::scale(v, r.builtScale)));
            btIndexedMesh part;
            part.m_numTriangles = int(m.triangleCount());
            // Bullet keeps pointers to both arrays rather than copies. They live in the record for
            // that reason and must not be resized while the shape exists.
            r.meshIndices = m.triangles();
            part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(r.meshIndices.data());
            part.m_triangleIndexStride = 3 * sizeof(int32_t);
            part.m_numVertices = int(r.meshVertices.size());
            part.m_vertexBase = reinterpret_cast<const unsigned char*>(r.meshVertices.data());
            // A btVector3 occupies four scalars although three are read, so the stride is its full
            // size. PHY_FLOAT below fits it only while Bullet is built with single precision.
            part.m_vertexStride = sizeof(btVector3);
            part.m_indexType = PHY_INTEGER;
            part.m_vertexType = PHY_FLOAT;
            r.meshArray = std::make_unique<btTriangleIndexVertexArray>();
            r.meshArray->addIndexedMesh(part, PHY_INTEGER);
            return std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
        }
    }
    return nullptr;
}

void Impl::createBody(int32_t slot) {
    BodyRecord& b = bodies[slot];
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    b.pose = worldPose(b.rb->transform());
    btRigidBody::btRigidBodyConstructionInfo info(b.rb->mass_, nullptr, b.empty.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserIndex2(slot);
    b.body->setWorldTransform(b.pose.bt());
    b.body->setInterpolationWorldTransform(b.pose.bt());
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.body->setLinearVelocity(toBt(b.rb->velocity_));
    b.body->setAngularVelocity(toBt(b.rb->angularVelocity_));
    b.shapeDirty = true;
}

void Impl::rebuildBody(int32_t slot) {
    BodyRecord& b = bodies[slot];
    if (!b.body) createBody(slot);
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (b.shapeDirty) {
        b.shapeDirty = false;
        b.solids.clear();
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>(false);
        b.clearCompound();
        for (int32_t m : b.members) {
            ColliderRecord& r = colliders[m];
            if (!r.shape || r.object) continue;
            r.child = int32_t(b.solids.size());
            b.solids.push_back(m);
            b.compound->addChildShape(childTransform(r, b), r.shape.get());
        }
        b.body->setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get());
    }
    applyBodyProps(slot);
    const LayerFilter f = layerFilter(*b.body);
    world.addRigidBody(b.body.get(), f.group, f.mask);
    b.inWorld = true;
    b.placed = false;
}

void Impl::applyBodyProps(int32_t slot) {
    BodyRecord& b = bodies[slot];
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Only these two bits are decided anew and the rest pass through, so a body switched from
    // kinematic to dynamic does not keep its old mark.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.kinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));  // marks it static; the flags below say kinematic
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        // The body's origin acts as its centre of mass, since children are not shifted around it.
        // Without solids, mass 2 gives 0.2 on each axis, the inertia of a solid sphere of radius
        // 0.5.
        if (!b.solids.empty()) b.compound->calculateLocalInertia(rb.mass_, inertia);
        else inertia *= rb.mass_ * 0.1f;  // a small sphere's worth, so torques stay finite
        body.setMassProps(rb.mass_, inertia);
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        // A plain setActivationState is ignored while deactivation is disabled, so a formerly
        // kinematic body has to be forced back or it would never sleep.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    using C = RigidbodyConstraints;
    // Factor 0 cancels forces and impulses on a frozen axis and 1 leaves them whole; freezing
    // rotation about X and Z gives an angular factor of (0, 1, 0).
    auto freeAxis = [&](C c) { return any(rb.constraints_ & c) ? 0.0f : 1.0f; };
    body.setLinearFactor({freeAxis(C::FreezePositionX), freeAxis(C::FreezePositionY), freeAxis(C::FreezePositionZ)});
    body.setAngularFactor({freeAxis(C::FreezeRotationX), freeAxis(C::FreezeRotationY), freeAxis(C::FreezeRotationZ)});
    float dt = Engine::exists() ? Engine::current().clock().fixedDeltaTime : 0.02f;
    auto damping = [dt](float drag) {
        // Per step 1/(1 + drag·dt) of the velocity survives; Bullet wants the per-second loss.
        if (drag <= 0 || dt <= 0) return 0.0f;
        // Bullet multiplies velocity by (1 - damping)^dt, so the step's factor is raised to 1/dt
        // to cancel that. Drag 1 at dt 0.02 keeps 1/1.02 = 0.980 per step and about 0.372 per
        // second, hence a damping of about 0.628. The result depends on dt and must be recomputed
        // when the step length changes.
        return 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
    };
    body.setDamping(damping(rb.drag_), damping(rb.angularDrag_));
    // Bullet hands the world's gravity to a dynamic body when it is added, unless this flag is
    // set; zeroing the body's gravity alone would not survive rebuildBody.
    int bflags = body.getFlags();
    if (rb.useGravity_) {
        body.setFlags(bflags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        body.setFlags(bflags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

void Impl::refreshPairs(btCollisionObject* o) {
    if (!o || !o->getBroadphaseHandle()) return;
    // Re-inserting the proxy re-runs the pair filter against its neighbours, with its layers as they are now.
    const LayerFilter f = layerFilter(*o);
    if (auto* body = btRigidBody::upcast(o)) {
        world.removeRigidBody(body);
        world.addRigidBody(body, f.group, f.mask);
    } else {
        world.removeCollisionObject(o);
        world.addCollisionObject(o, f.group, f.mask);
    }
    if (bool* placed = placedFlag(o)) *placed = false;
}

btCollisionObject* Impl::collisionObjectOf(int32_t slot) {
    const ColliderRecord& r = colliders[slot];
    if (r.object) return r.object.get();
    if (r.body >= 0 && bodies[r.body].inWorld) return bodies[r.body].body.get();
    return nullptr;
}

void Impl::refreshPair(btCollisionObject* a, btCollisionObject* b) {
    if (!a || !b || a == b || !a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
    btBroadphaseProxy* pa = a->getBroadphaseHandle();
    btBroadphaseProxy* pb = b->getBroadphaseHandle();
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    if (btBroadphasePair* pair = cache->findPair(pa, pb)) {
        // Dropping the contact algorithm drops its manifolds too: a compound
        // rebuilds its child pairs under the new rules at the next step.
        if (shouldPair(*a, *b)) cache->cleanOverlappingPair(*pair, &dispatcher);
        else cache->removeOverlappingPair(pa, pb, &dispatcher);
        return;
    }
    // The broadphase adds a pair only when boxes start to overlap; one that
    // overlaps already is added here.
    const auto* da = static_cast<const btDbvtProxy*>(pa);
    const auto* db = static_cast<const btDbvtProxy*>(pb);
    if (da->leaf && db->leaf && Intersect(da->leaf->volume, db->leaf->volume) && shouldPair(*a, *b))
        cache->addOverlappingPair(pa, pb);
}

void Impl::refreshBodyPairs(int32_t bodyA, int32_t bodyB) {
    // A body's collision objects: its own (the solid children) and each trigger's or mesh's.
    auto objects = [this](int32_t body, auto&& f) {
        const BodyRecord& b = bodies[body];
        if (b.inWorld) f(b.body.get());
        for (int32_t m : b.members)
            if (colliders[m].object) f(colliders[m].object.get());
    };
    objects(bodyA, [&](btCollisionObject* a) { objects(bodyB, [&](btCollisionObject* b) { refreshPair(a, b); }); });
}

void Impl::forgetDeparted() {
    std::sort(departed.begin(), departed.end());
    ignored.eraseNaming(departed);
    departed.clear();
}

void Impl::keepApart(Rigidbody& a, Rigidbody& b, bool apartNow) {
    if (&a == &b) return;
    if (!apartNow && (a.apartIndex_ < 0 || b.apartIndex_ < 0)) return;
    if (!apart.set(apartIndexOf(a), apartIndexOf(b), apartNow)) return;
    int32_t sa = slotOf(a), sb = slotOf(b);
    if (sa >= 0 && sb >= 0) refreshBodyPairs(sa, sb);
}

bool Impl::keptApart(const Rigidbody& a, const Rigidbody& b) const {
    if (!a.apartWorld_ || a.apartWorld_ != b.apartWorld_ || &physicsImpl(*a.apartWorld_) != this) return false;
    return apart.get(a.apartIndex_, b.apartIndex_);
}

int32_t Impl::apartIndexOf(Rigidbody& rb) {
    if (rb.apartIndex_ >= 0) return rb.apartIndex_;
    const int32_t i = apart.take();
    if (size_t(i) >= apartOwners.size()) apartOwners.resize(size_t(i) + 1, nullptr);
    apartOwners[size_t(i)] = &rb;
    rb.apartIndex_ = i;
    rb.apartWorld_ = &PhysicsWorld::get();
    if (int32_t s = slotOf(rb); s >= 0) apartBySlot[size_t(s)] = i;
    return i;
}

void Impl::releaseApart(Rigidbody& rb) {
    const int32_t i = rb.apartIndex_;
    if (i < 0 || size_t(i) >= apartOwners.size() || apartOwners[size_t(i)] != &rb) return;
    apart.give(i);
    apartOwners[size_t(i)] = nullptr;
    rb.apartIndex_ = -1;
    rb.apartWorld_ = nullptr;
}

void Impl::refreshAllPairs() {
    // Colliders with their own object are refreshed here; those inside a compound have no proxy
    // and are covered by their body below.
    for (auto& r : colliders)
        if (r.object) refreshPairs(r.object.get());
    for (auto& b : bodies)
        if (b.inWorld) refreshPairs(b.body.get());
}

// ---------------------------------------------------------------------------
// The step
// ---------------------------------------------------------------------------

void Impl::syncCollider(int32_t slot) {
    ColliderRecord& r = colliders[slot];
    Collider& c = *r.collider;
    uint64_t lineage = 0;
    Pose pose = worldPose(c.transform(), &lineage);
    if (!physics_detail::finite(pose.position) || !physics_detail::finite(pose.rotation)) {
        // Bullet cannot place it; it stays where it was until it is given a real pose.
        if (!r.badPoseLogged)
            log("Collider on '" + c.gameObject().name + "' was moved to " + pose.position.str() +
                "; the simulation keeps its last pose");
        r.badPoseLogged = true;
        return;
    }
    r.badPoseLogged = false;
    Collider::Shape shape = c.localShape();
    bool rebuild = !(shape == r.built) || !(pose.scale == r.builtScale) || c.isTrigger != r.builtTrigger;
    if (shape.kind == Collider::Shape::Mesh) rebuild |= r.builtMesh != static_cast<MeshCollider&>(c).meshVersion();
    rebuild |= r.unbuilt;
    // Re-parented: the collider may now belong to another body, or to none.
    if (!rebuild && lineage != r.lineage) {
        r.lineage = lineage;
        rebuild = ownerBodySlot(c) != r.body;
    }
    if (rebuild) {
        detachCollider(slot);
        attachCollider(slot, ownerBodySlot(c));
        return;
    }
    if (c.gameObject().layer != r.layer) {
        r.layer = c.gameObject().layer;
        refreshPairs(r.object ? r.object.get() : r.body >= 0 ? bodies[r.body].body.get() : nullptr);
    }
    if (pose == r.pose) return;
    r.pose = pose;
    if (r.object) {
        Vec3 at = shape.kind == Collider::Shape::Mesh ? pose.position : pose.position + pose.rotation * r.scaled.center;
        btTransform t(toBt(pose.rotation), toBt(at));
        r.object->setWorldTransform(t);
        placeInBroadphase(r.object.get());
    } else if (r.child >= 0 && r.body >= 0) {
        BodyRecord& b = bodies[r.body];
        // On the body's own object the offset is the shape's centre: fixed until the shape changes.
        if (&c.gameObject() == &b.rb->gameObject()) return;
        // Only a change relative to the body reshapes the compound.
        btTransform rel = childTransform(r, b);
        const btTransform& old = b.compound->getChildTransform(r.child);
        if (!(rel.getOrigin() - old.getOrigin()).fuzzyZero() ||
            std::fabs(std::fabs(rel.getRotation().dot(old.getRotation())) - 1) > 1e-6f) {
            b.compound->updateChildTransform(r.child, rel, true);
            b.placed = false;
        }
    }
}

void Impl::DynamicsWorld::updateAabbs() {
    // Only a dynamic body moves in the step: anything else (kinematic bodies, triggers and
    // colliders of their own) that was placed since it last moved stands where it was placed.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* o = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
        if (o->isStaticOrKinematicObject())
            if (const bool* placed = impl->placedFlag(o); placed && *placed) continue;
        impl->placeInBroadphase(o);
    }
}

bool* Impl::placedFlag(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObject) return &colliders[size_t(o->getUserIndex2())].placed;
    if (o->getUserIndex() == kBodyObject) return &bodies[size_t(o->getUserIndex2())].placed;
    return nullptr;
}

void Impl::placeInBroadphase(btCollisionObject* o) {
    btBroadphaseProxy* p = o->getBroadphaseHandle();
    if (!p) return;
    btVector3 lo, hi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), lo, hi);
    // A dynamic body's box covers where the step moves it from, as Bullet's own would.
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject()) {
        btVector3 lo2, hi2;
        o->getCollisionShape()->getAabb(o->getInterpolationWorldTransform(), lo2, hi2);
        lo.setMin(lo2);
        hi.setMax(hi2);
    }
    if (!((hi - lo).length2() < btScalar(1e12))) {
        world.btCollisionWorld::updateSingleAabb(o);  // Bullet's own word on a body gone astray
        return;
    }
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    // Still inside the box the broadphase holds for it: its pairs and every query stand as they are.
    const auto* leaf = static_cast<btDbvtProxy*>(p)->leaf;
    bool* placed = placedFlag(o);
    if (leaf && leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) {
        if (placed) *placed = true;
        return;
    }
    const btVector3 room(kBroadphaseRoom, kBroadphaseRoom, kBroadphaseRoom);
    broadphase.setAabb(p, lo - room, hi + room, &dispatcher);
    if (placed) *placed = true;
}

void Impl::syncBody(int32_t slot) {
    BodyRecord& b = bodies[slot];
    Rigidbody& rb = *b.rb;
    Transform& t = rb.transform();
    if (rb.hasMove_) t.setPosition(rb.movePosition_);
    if (rb.hasMoveRotation_) t.setRotation(rb.moveRotation_);
    bool swept = rb.hasMove_ || rb.hasMoveRotation_;
    rb.hasMove_ = rb.hasMoveRotation_ = false;
    Pose pose = worldPose(t);
    if (!physics_detail::finite(pose.position) || !physics_detail::finite(pose.rotation)) {
        log("Rigidbody on '" + rb.gameObject().name + "' was moved to " + pose.position.str() +
            "; it is put back where the simulation has it");
        t.setPosition(b.pose.position);
        t.setRotation(b.pose.rotation);
        return;
    }
    if (!b.body->isStaticOrKinematicObject() && b.body->isActive())
        b.preStepVelocity = fromBt(b.body->getLinearVelocity());
    if (pose.position == b.pose.position && pose.rotation == b.pose.rotation) return;
    b.pose = pose;
    btTransform bt = pose.bt();
    b.body->setWorldTransform(bt);
    // A kinematic body that was swept keeps the old pose as its start, so the
    // step sees its velocity; anything else is a teleport.
    if (!(swept && rb.kinematic_)) b.body->setInterpolationWorldTransform(bt);
    if (!rb.kinematic_) b.body->activate(true);
    placeInBroadphase(b.body.get());
}

void Impl::syncBeforeStep() {
    flush();
    // Bodies go before colliders because childTransform measures against b.pose; in the other
    // order a moved body would seem to have shifted all its children.
    for (int32_t i = 0; i < int32_t(bodies.size()); ++i)
        if (bodies[i].rb && bodies[i].inWorld) syncBody(i);
    for (int32_t i = 0; i < int32_t(colliders.size()); ++i)
        if (colliders[i].collider) syncCollider(i);
    // Syncing may have re-attached colliders and queued their bodies; the compounds must be
    // rebuilt before Bullet steps.
    flush();
}

void Impl::writeBack() {
    for (BodyRecord& b : bodies) {
        // Kinematic bodies follow their transform rather than drive it, and sleeping ones have not
        // moved.
        if (!b.rb || !b.inWorld || b.body->isStaticOrKinematicObject() || !b.body->isActive()) continue;
        const btTransform& bt = b.body->getWorldTransform();
        Transform& t = b.rb->transform();
        t.setPosition(fromBt(bt.getOrigin()));
        t.setRotation(fromBt(bt.getRotation()).normalized());
        // Read back through the transform, so rounding in its local values is included. syncBody
        // compares exactly and would otherwise take the difference for a teleport.
        b.pose = worldPose(t);
    }
}

void Impl::step(float dt) {
    if (!departed.empty()) forgetDeparted();
    if (liveColliders == 0 && liveBodies == 0) return;
    syncBeforeStep();
    world.stepSimulation(dt, 0);
    ++steps;
    writeBack();
    gatherEvents();
    deliverEvents();
}

// ---------------------------------------------------------------------------
// Filtering
// ---------------------------------------------------------------------------

bool Impl::layersCollide(int a, int b) const {
    // Layers outside 0 to 31 have no bit in the matrix and collide with everything. Only row a is
    // read, so both rows must hold the same answer for the order of arguments not to matter.
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMatrix[a] >> b) & 1u;
}

bool Impl::collidersInteract(int32_t a, int32_t b) const {
    const ColliderRecord &ra = colliders[a], &rb = colliders[b];
    if (!layersCollide(ra.layer, rb.layer)) return false;
    return ignored.empty() || !ignored.contains(idKey(ra.collider->id()), idKey(rb.collider->id()));
}

uint32_t Impl::layerBits(int32_t collider, const std::vector<int32_t>* solids) const {
    if (collider >= 0) return layerBit(colliders[collider].layer);
    uint32_t bits = 0;
    for (int32_t c : *solids) {
        if (c < 0) continue;
        const uint32_t bit = layerBit(colliders[c].layer);
        if (bit == 0) return 0;
        bits |= bit;
    }
    return bits;
}

Impl::LayerFilter Impl::layerFilter(const btCollisionObject& o) const {
    uint32_t bits = 0;
    if (o.getUserIndex() == kColliderObject) bits = layerBits(o.getUserIndex2(), nullptr);
    else if (o.getUserIndex() == kBodyObject) bits = layerBits(-1, &bodies[o.getUserIndex2()].solids);
    if (bits == 0) return {};  // meets everything; the colliders decide
    uint32_t mask = 0;
    for (uint32_t b = bits; b; b &= b - 1) mask |= layerMatrix[__builtin_ctz(b)];
    return {int(bits), int(mask)};
}

uint32_t Impl::layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

int32_t Impl::colliderAt(const btCollisionObject* o, int childIndex) const {
    if (!o) return -1;
    if (o->getUserIndex() == kColliderObject) return o->getUserIndex2();
    if (o->getUserIndex() != kBodyObject) return -1;
    const BodyRecord& b = bodies[o->getUserIndex2()];
    if (b.solids.empty()) return -1;
    // An index that names no child falls back to the first solid. The result can still be -1 when
    // that child was detached after the last rebuild.
    if (childIndex < 0 || childIndex >= int32_t(b.solids.size())) childIndex = 0;
    return b.solids[childIndex];
}

bool Impl::shouldPair(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Side {
        int32_t body = -1;
        bool dynamic = false, trigger = false;
        const std::vector<int32_t>* solids = nullptr;
        int32_t collider = -1;
    };
    // Read off the collision objects themselves where they can be.
    auto side = [](const btCollisionObject& o) {
        Side s;
        if (o.getUserIndex() == kBodyObject) {
            s.body = o.getUserIndex2();
            s.dynamic = !o.isStaticOrKinematicObject();
        } else if (o.getUserIndex() == kColliderObject) {
            s.collider = o.getUserIndex2();
            s.body = o.getUserIndex3();
            s.trigger = o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        return s;
    };
    // Layers that never meet, off the proxies: each carries its object's layers and the layers
    // those meet, made again whenever either changes.
    const btBroadphaseProxy *pa = a.getBroadphaseHandle(), *pb = b.getBroadphaseHandle();
    if (pa && pb && !(pa->m_collisionFilterMask & pb->m_collisionFilterGroup)) return false;
    Side sa = side(a), sb = side(b);
    if (sa.body < 0 && sb.body < 0) return false;  // nothing moves here that we report
    if (sa.body >= 0 && sa.body == sb.body) return false;
    // Bodies kept apart: in a pack nearly every pair asked about, answered from a small list and the bits.
    if (sa.body >= 0 && sb.body >= 0 && apart.get(apartBySlot[size_t(sa.body)], apartBySlot[size_t(sb.body)]))
        return false;
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;
    if (sa.collider < 0) sa.solids = &bodies[sa.body].solids;
    if (sb.collider < 0) sb.solids = &bodies[sb.body].solids;
    // Any pair of colliders across the two sides that may interact keeps the pair.
    auto forEach = [](const Side& s, auto&& f) {
        if (s.collider >= 0) return f(s.collider);
        if (s.solids)
            for (int32_t c : *s.solids)
                if (c >= 0 && f(c)) return true;
        return false;
    };
    return forEach(sa, [&](int32_t ca) {
        return forEach(sb, [&](int32_t cb) {
            return collidersInteract(ca, cb);
        });
    });
}

}  // namespace engine
