// The inside of PhysicsWorld: Bullet objects and the records that tie them to
// components. Internal to engine/physics.
//
// Every enabled collider has a record. A solid primitive on a body is a child
// of that body's compound shape; every other collider (static, trigger, mesh)
// owns a collision object that follows its transform. A custom pair filter
// decides which pairs the broadphase keeps, so layers, ignored pairs and the
// "at least one body" rule cost nothing in the narrowphase.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node_pool.h"
#include "engine/physics/body_pair_bits.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/pack_broadphase.h"
#include "engine/physics/collider.h"
#include "engine/physics/pair_key_set.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class MeshCollider;

struct PhysicsWorld::Impl {
    using Pose = physics_detail::Pose;
    enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

    struct ColliderRecord {
        Collider* collider = nullptr;  // null while the slot is free
        uint32_t serial = 0;           // unique per registration; orders queries
        int32_t body = -1;             // owning body slot
        int32_t child = -1;            // index in the body's compound, when a solid child
        std::unique_ptr<btCollisionObject> object;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        std::vector<btVector3> meshVertices;  // scaled copy that Bullet reads
        std::vector<int32_t> meshIndices;     // copy, so the collider may replace its mesh
        Collider::Shape built;
        Collider::Shape scaled;  // `built` at `builtScale`, as Bullet holds it
        Vec3 builtScale;
        uint32_t builtMesh = ~0u;
        bool builtTrigger = false;
        int32_t layer = 0;
        Pose pose;  // last world pose handed to Bullet
        uint64_t lineage = 0;  // ancestors when attached: a re-parented collider may change body
        bool pending = false;
        bool badPoseLogged = false;
        bool unbuilt = false;  // pose or shape numbers were not finite: no Bullet shape until they are
        bool placed = false;   // its broadphase box covers it as it stands (see placeInBroadphase)
    };
    struct BodyRecord {
        Rigidbody* rb = nullptr;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btEmptyShape> empty;
        std::vector<int32_t> solids;   // collider slots by compound child index (-1: removed)
        std::vector<int32_t> members;  // every attached collider slot
        Pose pose;                     // last pose given to or read from Bullet
        Vec3 preStepVelocity;
        bool inWorld = false;
        bool pending = false;
        bool shapeDirty = false;
        bool placed = false;  // its broadphase box covers it as it stands (see placeInBroadphase)
        /// Empty for the next body in this slot; the lists and shapes keep their storage.
        void clear() {
            std::vector<int32_t> keptSolids = std::move(solids), keptMembers = std::move(members);
            std::unique_ptr<btCompoundShape> keptCompound = std::move(compound);
            std::unique_ptr<btEmptyShape> keptEmpty = std::move(empty);
            *this = BodyRecord{};
            solids = std::move(keptSolids);
            members = std::move(keptMembers);
            compound = std::move(keptCompound);
            empty = std::move(keptEmpty);
            solids.clear();
            members.clear();
            clearCompound();
        }
        /// The compound without children, its storage kept.
        void clearCompound() {
            if (!compound) return;
            for (int i = compound->getNumChildShapes(); i-- > 0;) compound->removeChildShapeByIndex(i);
            compound->recalculateLocalAabb();  // removing by index leaves the old bounds
        }
    };
    struct PairState {
        Ref<Collider> a, b;
        uint32_t serialA = 0, serialB = 0;
        int32_t slotA = -1, slotB = -1;  // records that held a and b: the pair is stale once either holds another
        bool trigger = false;
        uint64_t seen = 0;  // step in which the pair last touched
    };

    Impl();
    ~Impl();

    // registration (collider.cpp, rigidbody.cpp call these through PhysicsWorld)
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void markPending(int32_t colliderSlot);
    void markBodyPending(int32_t bodySlot);

    // applying changes
    void flush();
    void syncBeforeStep();
    void writeBack();
    void step(float dt);
    void resolveCollider(int32_t slot);
    void detachCollider(int32_t slot);
    void attachCollider(int32_t slot, int32_t body);
    void buildOwnObject(int32_t slot);
    void rebuildBody(int32_t bodySlot);
    void createBody(int32_t bodySlot);
    void applyBodyProps(int32_t bodySlot);
    void refreshPairs(btCollisionObject* o);
    /// Filters the broadphase pair of two collision objects again after their colliders' rules changed.
    void refreshPair(btCollisionObject* a, btCollisionObject* b);
    /// The collision object a collider's contacts come from (its own, or its body's), or null.
    btCollisionObject* collisionObjectOf(int32_t colliderSlot);
    void refreshAllPairs();
    /// Filters every broadphase pair between the collision objects of two bodies again.
    void refreshBodyPairs(int32_t bodyA, int32_t bodyB);
    /// Drops the ignore rules that name colliders destroyed since the last step, in one pass.
    void forgetDeparted();
    void syncCollider(int32_t slot);
    void syncBody(int32_t bodySlot);
    /// Hands a moved object's box to the broadphase, unless the box it holds still covers it.
    void placeInBroadphase(btCollisionObject* o);
    /// The record's word on whether the object's broadphase box covers it as it stands: set when
    /// it is placed, cleared when the object goes into the world or its body's shape moves within it.
    bool* placedFlag(const btCollisionObject* o);
    std::unique_ptr<btCollisionShape> makeShape(ColliderRecord& r, const Collider::Shape& scaled);
    btTransform childTransform(const ColliderRecord& r, const BodyRecord& b) const;
    int32_t ownerBodySlot(const Collider& c) const;
    /// The collider's record, or -1 when it is not registered here.
    int32_t slotOf(const Collider& c) const {
        return c.world_ && c.slot_ >= 0 && colliders[c.slot_].collider == &c ? c.slot_ : -1;
    }
    /// The body's record, or -1 when it is not registered here.
    int32_t slotOf(const Rigidbody& rb) const {
        return rb.world_ && rb.slot_ >= 0 && bodies[rb.slot_].rb == &rb ? rb.slot_ : -1;
    }

    // filtering
    bool shouldPair(const btCollisionObject& a, const btCollisionObject& b) const;
    bool collidersInteract(int32_t a, int32_t b) const;  // collider slots
    // The layers of a collider slot, or of a body's solids, as bits; whether any two across may meet.
    uint32_t layerBits(int32_t collider, const std::vector<int32_t>* solids) const;
    static uint32_t layerBit(int layer);
    // A collision object's layers as its broadphase proxy carries them: its own as bits, and
    // every layer they meet. Two proxies may pair only if one's mask holds the other's group.
    struct LayerFilter {
        int group = -1, mask = -1;
    };
    LayerFilter layerFilter(const btCollisionObject& o) const;
    bool layersCollide(int a, int b) const;
    /// Collider slot of a collision object (child index for a body's compound).
    int32_t colliderAt(const btCollisionObject* o, int childIndex) const;

    // events (physics_events.cpp)
    void gatherEvents();
    /// Whether a contact pair names a collider whose record has since been freed or reused.
    bool stale(const PairState& s) const;
    void deliverEvents();

    // queries (physics_queries.cpp)
    bool overlapsSphere(int32_t slot, Vec3 center, float radius) const;

    // Bullet
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    physics_detail::PackBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    // The step's own update of moving boxes goes through placeInBroadphase too, so a body the
    // solver nudged keeps the room its box was given.
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        Impl* impl;
        DynamicsWorld(Impl* i, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                      btCollisionConfiguration* c)
            : btDiscreteDynamicsWorld(d, b, s, c), impl(i) {}
        void updateAabbs() override;
    };
    DynamicsWorld world{this, &dispatcher, &broadphase, &solver, &config};

    // records
    std::vector<ColliderRecord> colliders;
    std::vector<int32_t> freeColliders;
    std::vector<BodyRecord> bodies;
    std::vector<int32_t> freeBodies;
    std::vector<int32_t> pendingColliders, pendingBodies;
    std::vector<Collider*> scratchColliders;  // kept lists for registration work
    std::vector<int32_t> scratchSlots;
    size_t liveColliders = 0, liveBodies = 0;
    size_t collidersAtLastOptimize = 0;
    uint32_t nextSerial = 1;
    uint64_t steps = 0;
    Vec3 gravity{0, -9.81f, 0};

    // layers
    uint32_t layerMatrix[32];  // bit b of row a: layers a and b collide
    std::string layerNames[32];
    static uint64_t idKey(ObjectId id) { return (uint64_t(id.generation) << 32) | id.index; }
    physics_detail::PairKeySet ignored;  // idKey pairs of colliders that pass through each other
    std::vector<uint64_t> departed;  // idKeys of destroyed colliders, until the next step forgets them
    physics_detail::BodyPairBits apart;  // bodies whose every collider passes the other's, by apart index
    std::vector<Rigidbody*> apartOwners;  // by apart index; null while free
    std::vector<int32_t> apartBySlot;     // each body record's apart index, packed for the pair filter
    /// Physics::ignoreBodyCollision and getIgnoreBodyCollision.
    void keepApart(Rigidbody& a, Rigidbody& b, bool apartNow);
    bool keptApart(const Rigidbody& a, const Rigidbody& b) const;
    /// The body's apart index, taken now if it has none.
    int32_t apartIndexOf(Rigidbody& rb);
    /// Gives a body's apart index back (the body is going).
    void releaseApart(Rigidbody& rb);

    // events
    // Pooled nodes: pairs come and go every step as bodies touch and part.
    std::unordered_map<uint64_t, PairState, std::hash<uint64_t>, std::equal_to<uint64_t>,
                       NodePool<std::pair<const uint64_t, PairState>>>
        pairs;
    struct Event {
        enum Kind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter } kind;
        Ref<Collider> self, other;
        int32_t collision = -1;  // index into collisions
    };
    std::vector<Event> events;
    std::vector<Collision> collisions;  // the first `collisionCount` are this step's; the rest keep their storage
    size_t collisionCount = 0;
    std::vector<Ref<Behaviour>> targets;  // scratch for delivery
    std::vector<std::pair<const btDbvtNode*, float>> rayStack;  // scratch for ray walks: node, entry distance
    struct RayHit {
        int32_t slot;
        float distance;
        Vec3 normal;
    };
    std::vector<RayHit> rayHits;  // scratch for rays that collect every hit
    std::vector<const btCollisionObject*> boxFound;  // scratch for sphere queries: broadphase candidates
    std::vector<int32_t> sphereSlots;                // and the collider slots found
};

/// The inside of a physics world, for engine/physics only.
inline PhysicsWorld::Impl& physicsImpl(PhysicsWorld& w) { return *w.impl_; }

}  // namespace engine
