/*
 * Answers ray and sphere queries against the registered colliders, and reads and changes the layer
 * and ignore rules. A query checks its input, lets impl() apply pending changes, gathers
 * candidates from every broadphase tree and then tests each shape exactly. Rays go through
 * RayWalker and become RaycastHit records in makeHit; spheres go through forEachSphereCandidate
 * and Impl::overlapsSphere. The working lists belong to the world and are reused, so one query
 * must finish with them before another starts. Rule changes also refresh the pairs they affect.
 */
#include "engine/physics/physics_queries.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/log.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;
using Impl = PhysicsWorld::Impl;

namespace {

// Rays longer than this are clipped; Bullet's tree walk needs finite ends.
constexpr float kMaxRayLength = 1.0e6f;

// The flush makes a query see changes made since the last step. Functions that only read settings
// go to physicsImpl directly and skip that work.
Impl& impl() {
    Impl& i = physicsImpl(PhysicsWorld::get());
    i.flush();
    return i;
}

// The range test comes first because shifting by a negative count or by 32 and more is undefined.
// Mask 5 accepts layers 0 and 2, and mask -1 accepts all 32.
bool inMask(int32_t mask, int layer) { return layer >= 0 && layer < 32 && ((uint32_t(mask) >> layer) & 1u); }

// The layer is read from the object as it is now, while the trigger state comes from the record. A
// slot without a collider is refused here, which makeHit relies on when it dereferences the
// pointer.
bool acceptCollider(const Impl::ColliderRecord& r, int32_t mask, bool triggers) {
    return r.collider && inMask(mask, r.collider->gameObject().layer) && (triggers || !r.builtTrigger);
}

RaycastHit makeHit(const Impl& im, int32_t slot, Vec3 point, Vec3 normal, float dist) {
    Collider& c = *im.colliders[slot].collider;
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = dist;
    h.collider = &c;
    Rigidbody* rb = c.attachedRigidbody();
    h.rigidbody = rb;
    // A collider on a child object reports the transform of its body, so callers get the object
    // that moves as a whole.
    h.transform = rb ? &rb->transform() : &c.transform();
    return h;
}

/// Walks the broadphase along a ray and tests each candidate shape exactly:
/// primitives analytically, meshes through their triangle tree.
struct RayWalker : btBroadphaseRayCallback {
    const Impl& im;
    Vec3 origin, dir;
    float length;
    int32_t mask;
    bool triggers, all;
    int32_t skipBody = -1;  // body slot whose colliders the ray passes through
    using Hit = Impl::RayHit;
    std::vector<Hit>* hits;  // every hit (all: the world's scratch list, emptied here), else null
    Hit best{-1, 0, {}};      // nearest hit (first only); slot -1 while none

    RayWalker(const Impl& i, Vec3 o, Vec3 d, float len, int32_t m, bool t, std::vector<Hit>* allHits)
        : im(i), origin(o), dir(d), length(len), mask(m), triggers(t), all(allHits != nullptr), hits(allHits) {
        if (hits) hits->clear();
        btVector3 bd = toBt(d);
        for (int k = 0; k < 3; ++k) {
            // A zero component gets a huge inverse instead of a division by zero, and the slab
            // test still works: for a box from -1 to 1 on that axis, origin 0 gives a huge
            // negative and a huge positive bound and limits nothing, while origin 2 gives two
            // negative bounds and misses.
            m_rayDirectionInverse[k] = bd[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / bd[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = len;
    }

    // In first-hit mode the ray shrinks to the best hit: with length 100 and a hit at 12, boxes
    // and shapes beyond 12 no longer count. When all hits are wanted it keeps its full length.
    float reach() const { return all || best.slot < 0 ? length : best.distance; }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == Impl::kColliderObject) {
            test(o->getUserIndex2(), o->getWorldTransform());
        } else if (o->getUserIndex() == Impl::kBodyObject) {
            if (o->getUserIndex2() == skipBody) return true;
            const Impl::BodyRecord& b = im.bodies[o->getUserIndex2()];
            // The index into solids is also the child index in the compound, so a negative entry
            // is passed over without shifting the others. A child's world placement is the body's
            // transform times its own.
            for (size_t c = 0; c < b.solids.size(); ++c)
                if (b.solids[c] >= 0) test(b.solids[c], o->getWorldTransform() * b.compound->getChildTransform(int(c)));
        }
        return true;
    }

    void test(int32_t slot, const btTransform& placed) {
        const Impl::ColliderRecord& r = im.colliders[slot];
        // A collider with its own collision object can still belong to the skipped body, so the
        // body is checked again here. The test for skipBody >= 0 keeps colliders without a body,
        // whose body slot may be negative too, from matching when nothing is skipped.
        if (!acceptCollider(r, mask, triggers) || (skipBody >= 0 && r.body == skipBody)) return;
        float t = 0;
        Vec3 n;
        if (r.built.kind == Collider::Shape::Mesh) {
            if (!testMesh(r, placed, t, n)) return;
        } else {
            physics_detail::WorldShape w{r.scaled, fromBt(placed.getOrigin()),
                                         fromBt(placed.getRotation())};
            if (!physics_detail::rayShape(w, origin, dir, reach(), t, n)) return;
        }
        record({slot, t, n});
    }

    struct MeshRay : btTriangleRaycastCallback {
        // Hit fractions run from 0 to 1, so 2 stands for no hit.
        float best = 2;
        btVector3 normal;
        MeshRay(const btVector3& a, const btVector3& b) : btTriangleRaycastCallback(a, b) {}
        btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
            if (fraction < best) best = float(fraction), normal = n;
            // Bullet takes the returned fraction as its new limit, so triangles farther along the
            // ray are not reported afterwards.
            return fraction;
        }
    };

    // Moves the ray into the mesh's frame, which costs two points instead of every triangle. The
    // ray ends at reach(), so the fraction is scaled by that same length: 0.2 of a reach of 50 is
    // a distance of 10. Bullet reports both faces of a triangle here and turns the normal towards
    // the start of the ray.
    bool testMesh(const Impl::ColliderRecord& r, const btTransform& placed, float& t, Vec3& n) const {
        if (!r.shape) return false;
        btTransform inv = placed.inverse();
        float len = reach();
        MeshRay cb(inv * toBt(origin), inv * toBt(origin + dir * len));
        static_cast<btBvhTriangleMeshShape*>(r.shape.get())->performRaycast(&cb, cb.m_from, cb.m_to);
        if (cb.best > 1) return false;
        t = cb.best * len;
        n = fromBt(placed.getBasis() * cb.normal).normalized();
        return true;
    }

    void record(const Hit& h) {
        if (!all) {
            if (best.slot < 0 || h.distance < best.distance) best = h;
            return;
        }
        // A collider appears once in the list however often it is tested, with its nearest hit.
        auto same = std::find_if(hits->begin(), hits->end(), [&](const Hit& x) { return x.slot == h.slot; });
        if (same == hits->end()) hits->push_back(h);
        else if (h.distance < same->distance) *same = h;
    }
};

/// Entry distance of the ray into a box, or a negative value when it misses
/// or enters beyond `reach`. Branch-free slab test: the walk calls it for
/// every box it looks at.
inline float enterBox(const btDbvtAabbMm& box, Vec3 o, const btScalar* inv, float reach) {
    const btVector3& lo = box.Mins();
    const btVector3& hi = box.Maxs();
    float x0 = float((lo.x() - o.x) * inv[0]), x1 = float((hi.x() - o.x) * inv[0]);
    float y0 = float((lo.y() - o.y) * inv[1]), y1 = float((hi.y() - o.y) * inv[1]);
    float z0 = float((lo.z() - o.z) * inv[2]), z1 = float((hi.z() - o.z) * inv[2]);
    // Starting at 0 makes a ray that begins inside the box enter at 0. For a box from 2 to 5 along
    // x and a ray from 0 towards +x that stays within the other two slabs, enter is 2 and exit 5;
    // with a reach of 1, exit drops to 1 and the box is missed.
    float enter = std::max({0.0f, std::min(x0, x1), std::min(y0, y1), std::min(z0, z1)});
    float exit = std::min({reach, std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)});
    return enter <= exit ? enter : -1.0f;
}

/// Walks one broadphase tree near child first, pruning every box that lies
/// beyond the nearest hit found so far (Bullet's own walk keeps the full length).
/// Each box is tested once: a child's entry distance travels with it on the stack.
void walkTree(const btDbvtNode* root, RayWalker& w, std::vector<std::pair<const btDbvtNode*, float>>& stack) {
    if (!root) return;
    float rootEnter = enterBox(root->volume, w.origin, w.m_rayDirectionInverse, w.reach());
    if (rootEnter < 0) return;
    stack.clear();
    stack.push_back({root, rootEnter});
    while (!stack.empty()) {
        auto [n, enter] = stack.back();
        stack.pop_back();
        if (enter > w.reach()) continue;  // a nearer hit was found since it was pushed
        if (n->isleaf()) {
            w.process(static_cast<const btBroadphaseProxy*>(n->data));
            continue;
        }
        float t0 = enterBox(n->childs[0]->volume, w.origin, w.m_rayDirectionInverse, w.reach());
        float t1 = enterBox(n->childs[1]->volume, w.origin, w.m_rayDirectionInverse, w.reach());
        // A miss is -1 and must not pass for the nearer child. The farther child is pushed first
        // so that the nearer one is popped first: with t0 = 7 and t1 = 3, child 1 is walked first,
        // and if it gives a hit at 5, child 0 is dropped when its turn comes.
        bool firstNear = t1 < 0 || (t0 >= 0 && t0 <= t1);
        float nearT = firstNear ? t0 : t1, farT = firstNear ? t1 : t0;
        if (farT >= 0) stack.push_back({n->childs[firstNear ? 1 : 0], farT});
        if (nearT >= 0) stack.push_back({n->childs[firstNear ? 0 : 1], nearT});
    }
}

/// The unit direction and clipped length of a ray; false (and a log line) for one that cannot be cast.
bool prepareRay(const Ray& ray, float maxDistance, Vec3& dir, float& length) {
    if (!physics_detail::finite(ray.origin) || !physics_detail::finite(ray.direction)) {
        log("Physics::raycast: ray from " + ray.origin.str() + " along " + ray.direction.str() +
            " is not a number, nothing hit");
        return false;
    }
    dir = ray.direction.normalized();
    if (dir == Vec3{}) {
        log("Physics::raycast: zero direction, nothing hit");
        return false;
    }
    // Written as a negation so that NaN is refused together with zero and negative lengths. This
    // case returns without a log line; an infinite length passes and is clipped below.
    if (!(maxDistance > 0)) return false;
    length = std::min(maxDistance, kMaxRayLength);
    return true;
}

/// Walks every broadphase tree (static and moving proxies, and each pack).
void walk(Impl& im, RayWalker& w) {
    // The same walker goes through all the trees, so a hit found in one shortens the ray for the
    // next.
    im.broadphase.forEachRoot([&](const btDbvtNode* root) { walkTree(root, w, im.rayStack); });
}

std::optional<RaycastHit> castFirst(const Ray& ray, float maxDistance, int32_t mask, bool triggers,
                                    const Rigidbody* skip = nullptr) {
    Vec3 dir;
    float length = 0;
    if (!prepareRay(ray, maxDistance, dir, length)) return std::nullopt;
    Impl& im = impl();
    RayWalker w(im, ray.origin, dir, length, mask, triggers, nullptr);
    if (skip) w.skipBody = im.slotOf(*skip);
    walk(im, w);
    if (w.best.slot < 0) return std::nullopt;
    const auto& h = w.best;
    return makeHit(im, h.slot, ray.origin + dir * h.distance, h.normal, h.distance);
}

void castAll(const Ray& ray, float maxDistance, int32_t mask, bool triggers, std::vector<RaycastHit>& out) {
    // Cleared before the ray is checked, so a refused ray leaves an empty list and not the results
    // of an earlier call.
    out.clear();
    Vec3 dir;
    float length = 0;
    if (!prepareRay(ray, maxDistance, dir, length)) return;
    Impl& im = impl();
    RayWalker w(im, ray.origin, dir, length, mask, triggers, &im.rayHits);
    walk(im, w);
    // The walk visits nearer boxes first only within one tree, and a near box can hold a far
    // surface, so the hits still need sorting. Hits at equal distance come in no fixed order.
    std::sort(im.rayHits.begin(), im.rayHits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const auto& h : im.rayHits) out.push_back(makeHit(im, h.slot, ray.origin + dir * h.distance, h.normal, h.distance));
}

/// Broadphase candidates whose boxes touch the sphere's box.
struct BoxCandidates : btBroadphaseAabbCallback {
    explicit BoxCandidates(std::vector<const btCollisionObject*>& list) : found(list) { found.clear(); }
    std::vector<const btCollisionObject*>& found;
    // Only collects: the tree walk ignores the returned value, so stopping early is left to the
    // loop over the finished list.
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Works in the mesh's own frame, where p is the sphere's centre. Bullet offers no way to stop the
// triangle walk, so after the first hit the remaining calls return at once.
struct TriangleNear : btTriangleCallback {
    Vec3 p;
    float radiusSq;
    bool hit = false;
    void processTriangle(btVector3* t, int, int) override {
        if (hit) return;
        Vec3 q = physics_detail::closestPointOnTriangle(p, fromBt(t[0]), fromBt(t[1]), fromBt(t[2]));
        hit = (q - p).sqrLength() <= radiusSq;
    }
};

// Calls f with each slot that passes the mask, the trigger choice and the exact overlap test,
// until f returns false. Slots that fail a test count as true in consider, so they never end the
// search.
template <class F>
void forEachSphereCandidate(Impl& im, Vec3 center, float radius, int32_t mask, bool triggers, F&& f) {
    BoxCandidates box(im.boxFound);  // no query starts another while this one walks
    btVector3 e(radius, radius, radius);
    im.broadphase.aabbTest(toBt(center) - e, toBt(center) + e, box);
    for (const btCollisionObject* o : box.found) {
        auto consider = [&](int32_t slot) {
            if (slot >= 0 && acceptCollider(im.colliders[slot], mask, triggers) && im.overlapsSphere(slot, center, radius))
                return f(slot);
            return true;
        };
        if (o->getUserIndex() == Impl::kColliderObject) {
            if (!consider(o->getUserIndex2())) return;
        } else if (o->getUserIndex() == Impl::kBodyObject) {
            for (int32_t s : im.bodies[o->getUserIndex2()].solids)
                if (!consider(s)) return;
        }
    }
}

/// A sphere query Bullet can answer; anything else is logged.
bool validSphere(Vec3 center, float radius, const char* what) {
    // An infinite radius passes, since only NaN is refused. A negative one passes as well and is
    // raised to 0 by the callers.
    if (physics_detail::finite(center) && !std::isnan(radius)) return true;
    log(std::string(what) + ": sphere at " + center.str() + " with radius " + std::to_string(radius) +
        " is not a number, nothing found");
    return false;
}

bool validLayer(int layer, const char* what) {
    if (layer >= 0 && layer < 32) return true;
    log(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}

}  // namespace

bool Impl::overlapsSphere(int32_t slot, Vec3 center, float radius) const {
    const ColliderRecord& r = colliders[slot];
    if (r.built.kind != Collider::Shape::Mesh) {
        // closestPoint returns the centre itself when it lies inside the shape, so the distance is
        // 0 and even a sphere of radius 0 overlaps. Touching counts: a nearest point 3 away with
        // radius 3 compares 9 <= 9. A mesh has only its surface, so a sphere inside a closed mesh
        // that reaches no triangle does not overlap it.
        Vec3 q = r.collider->closestPoint(center);
        return (q - center).sqrLength() <= radius * radius;
    }
    if (!r.shape || !r.object) return false;
    // Only the triangles of the mesh tree near the sphere are tested.
    btTransform inv = r.object->getWorldTransform().inverse();
    TriangleNear near;
    // Only rotation and translation separate the two frames, so the radius carries over unchanged.
    near.p = fromBt(inv * toBt(center));
    near.radiusSq = radius * radius;
    btVector3 e(radius, radius, radius);
    static_cast<const btConcaveShape*>(r.shape.get())->processAllTriangles(&near, toBt(near.p) - e, toBt(near.p) + e);
    return near.hit;
}

// --- settings ---------------------------------------------------------------------------

Vec3 Physics::gravity() { return PhysicsWorld::get().gravity(); }
void Physics::setGravity(Vec3 g) { PhysicsWorld::get().setGravity(g); }
void Physics::syncTransforms() { physicsImpl(PhysicsWorld::get()).syncBeforeStep(); }

// --- rays ---------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, int32_t layerMask, bool includeTriggers) {
    return castFirst(ray, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t layerMask,
                                           bool includeTriggers) {
    return raycast(Ray{origin, direction}, maxDistance, layerMask, includeTriggers);
}

std::optional<RaycastHit> Physics::raycastPast(const Ray& ray, const Rigidbody* body, float maxDistance,
                                               int32_t layerMask, bool includeTriggers) {
    // With a null body nothing is skipped and this equals a plain raycast.
    return castFirst(ray, maxDistance, layerMask, includeTriggers, body);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, int32_t layerMask, bool includeTriggers) {
    std::vector<RaycastHit> hits;
    castAll(ray, maxDistance, layerMask, includeTriggers, hits);
    return hits;
}

void Physics::raycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int32_t layerMask,
                         bool includeTriggers) {
    castAll(ray, maxDistance, layerMask, includeTriggers, hits);
}

// --- spheres ---------------------------------------------------------------------------------

std::vector<Collider*> Physics::overlapSphere(Vec3 center, float radius, int32_t layerMask, bool includeTriggers) {
    std::vector<Collider*> out;
    overlapSphere(center, radius, out, layerMask, includeTriggers);
    return out;
}

void Physics::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& found, int32_t layerMask,
                            bool includeTriggers) {
    found.clear();
    if (!validSphere(center, radius, "Physics::overlapSphere")) return;
    Impl& im = impl();
    std::vector<int32_t>& slots = im.sphereSlots;
    slots.clear();
    // The clamp matters because the overlap test squares the radius: -2 would otherwise act like
    // 2.
    forEachSphereCandidate(im, center, std::max(0.0f, radius), layerMask, includeTriggers, [&](int32_t s) {
        slots.push_back(s);
        return true;
    });
    // Sorting by serial makes the result independent of the tree layout and brings repeated slots
    // together, which std::unique needs. Slots 7, 3, 7 with serials 20, 41, 20 become 7, 7, 3 and
    // then 7, 3.
    std::sort(slots.begin(), slots.end(), [&](int32_t a, int32_t b) { return im.colliders[a].serial < im.colliders[b].serial; });
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (int32_t s : slots) found.push_back(im.colliders[s].collider);
}

bool Physics::checkSphere(Vec3 center, float radius, int32_t layerMask, bool includeTriggers) {
    if (!validSphere(center, radius, "Physics::checkSphere")) return false;
    bool any = false;
    forEachSphereCandidate(impl(), center, std::max(0.0f, radius), layerMask, includeTriggers, [&](int32_t) {
        any = true;
        // One overlap settles the answer, so returning false ends the search.
        return false;
    });
    return any;
}

// --- layers ------------------------------------------------------------------------------------

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a, "Physics::ignoreLayerCollision") || !validLayer(b, "Physics::ignoreLayerCollision")) return;
    Impl& im = physicsImpl(PhysicsWorld::get());
    // Without a change there is nothing to refresh, which saves the pass over all pairs.
    if (getIgnoreLayerCollision(a, b) == ignore) return;
    auto set = [&](int row, int col) {
        // The matrix stays symmetric because both halves are written: ignoring layers 2 and 5
        // clears bit 5 in row 2 and bit 2 in row 5.
        if (ignore) im.layerMatrix[row] &= ~(1u << col);
        else im.layerMatrix[row] |= 1u << col;
    };
    set(a, b);
    set(b, a);
    im.flush();
    im.refreshAllPairs();
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    // A layer outside 0..31 is reported as not ignored, without a log line.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !physicsImpl(PhysicsWorld::get()).layersCollide(a, b);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& im = impl();
    // The set is keyed by id and not by slot, so a rule can be stored for a collider that has no
    // slot at the moment; the refresh below is then left out. The order of a and b does not matter
    // to the set.
    uint64_t ka = Impl::idKey(a.id()), kb = Impl::idKey(b.id());
    // insert and erase return false when the rule already was as asked, and then no pair needs a
    // refresh.
    if (!(ignore ? im.ignored.insert(ka, kb) : im.ignored.erase(ka, kb))) return;
    // Only the one broadphase pair between the two colliders' objects needs another look.
    int32_t sa = im.slotOf(a), sb = im.slotOf(b);
    if (sa >= 0 && sb >= 0) im.refreshPair(im.collisionObjectOf(sa), im.collisionObjectOf(sb));
}

bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    Impl& im = physicsImpl(PhysicsWorld::get());
    return im.ignored.contains(Impl::idKey(a.id()), Impl::idKey(b.id()));
}

void Physics::ignoreBodyCollision(Rigidbody& a, Rigidbody& b, bool ignore) {
    impl().keepApart(a, b, ignore);
}

bool Physics::getIgnoreBodyCollision(const Rigidbody& a, const Rigidbody& b) {
    return physicsImpl(PhysicsWorld::get()).keptApart(a, b);
}

int Physics::nameToLayer(std::string_view name) {
    Impl& im = physicsImpl(PhysicsWorld::get());
    // Layers without a name are passed over, so an empty name finds none of them. When two layers
    // share a name, the lower one wins.
    for (int i = 0; i < 32; ++i)
        if (!im.layerNames[i].empty() && im.layerNames[i] == name) return i;
    return -1;
}

std::string Physics::layerToName(int layer) {
    if (layer < 0 || layer > 31) return {};
    return physicsImpl(PhysicsWorld::get()).layerNames[layer];
}

void Physics::setLayerName(int layer, std::string name) {
    if (!validLayer(layer, "Physics::setLayerName")) return;
    physicsImpl(PhysicsWorld::get()).layerNames[layer] = std::move(name);
}

// Sets one bit for each known name: names on layers 3 and 5 give 8 + 32 = 40. An unknown name is
// logged and adds nothing, so a list without any known name gives 0, a mask that accepts no layer.
int32_t Physics::getMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = nameToLayer(n);
        if (l < 0) log("Physics::getMask: no layer named '" + std::string(n) + "'");
        else mask |= 1u << l;
    }
    return int32_t(mask);
}

}  // namespace engine
