// Trigger and collision events: gathered from the contact manifolds after
// the step, then delivered. Delivery re-reads every handle before each call,
// since a callback may destroy, deactivate or disable anything.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::fromBt;
using Impl = PhysicsWorld::Impl;

namespace {

// Contact points farther apart than this are not yet touching.
constexpr float kContactOffset = 0.01f;

// The smaller serial goes in the high half, so the order of the two does not matter: 7 and 3 give
// the same key as 3 and 7.
uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(std::min(a, b)) << 32) | std::max(a, b); }

GameObject& reportedObject(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->gameObject() : c.gameObject();
}

// A negative slot means there is no body, which counts as standing still. For dynamic bodies the
// saved velocity is used, since the step has already let the solver change the current one.
Vec3 bodyVelocity(const Impl& impl, int32_t bodySlot) {
    if (bodySlot < 0) return {};
    const Impl::BodyRecord& b = impl.bodies[bodySlot];
    if (b.body->isStaticOrKinematicObject()) return fromBt(b.body->getLinearVelocity());
    return b.preStepVelocity;
}

void describeOther(const Impl& impl, int32_t self, int32_t other, Collision& c) {
    const Impl::ColliderRecord& o = impl.colliders[other];
    c.collider = o.collider;
    c.rigidbody = o.collider->attachedRigidbody();
    GameObject& obj = reportedObject(*o.collider);
    c.gameObject = &obj;
    c.transform = &obj.transform();
    c.relativeVelocity = bodyVelocity(impl, o.body) - bodyVelocity(impl, impl.colliders[self].body);
    c.contacts.clear();
}

/// Index of the next description of this step, in storage kept from earlier steps where there is some.
int32_t takeCollision(Impl& impl) {
    if (impl.collisionCount == impl.collisions.size()) impl.collisions.emplace_back();
    return int32_t(impl.collisionCount++);
}

}  // namespace

bool Impl::stale(const PairState& s) const {
    return colliders[size_t(s.slotA)].serial != s.serialA || colliders[size_t(s.slotB)].serial != s.serialB;
}

void Impl::gatherEvents() {
    events.clear();
    collisionCount = 0;
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int touching = -1;
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= kContactOffset) touching = p;
        if (touching < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(touching);
        int32_t a = colliderAt(m->getBody0(), pt.m_index0);
        int32_t b = colliderAt(m->getBody1(), pt.m_index1);
        if (a < 0 || b < 0 || a == b) continue;
        ColliderRecord &ra = colliders[a], &rb = colliders[b];
        PairState& s = pairs[pairKey(ra.serial, rb.serial)];
        bool isNew = s.seen == 0;
        bool again = s.seen == steps;  // a second manifold of the same pair this step
        s.seen = steps;
        if (again) continue;
        s.trigger = ra.builtTrigger || rb.builtTrigger;
        if (isNew) {
            s.a = ra.collider, s.b = rb.collider;
            s.serialA = ra.serial, s.serialB = rb.serial;
            s.slotA = a, s.slotB = b;
        }
        if (s.trigger) {
            Event::Kind k = isNew ? Event::TriggerEnter : Event::TriggerStay;
            events.push_back({k, ra.collider, rb.collider, -1});
            events.push_back({k, rb.collider, ra.collider, -1});
            continue;
        }
        if (!isNew) continue;
        // Collision enter: one description per side, contacts seen from that side.
        const int32_t ia = takeCollision(*this), ib = takeCollision(*this);
        Collision &ca = collisions[size_t(ia)], &cb = collisions[size_t(ib)];
        describeOther(*this, a, b, ca);
        describeOther(*this, b, a, cb);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& q = m->getContactPoint(p);
            if (q.getDistance() > kContactOffset) continue;
            Vec3 point = fromBt((q.getPositionWorldOnA() + q.getPositionWorldOnB()) * 0.5f);
            Vec3 normal = fromBt(q.m_normalWorldOnB);  // from B towards A
            ca.contacts.push_back({point, normal, float(q.getDistance()), ra.collider, rb.collider});
            cb.contacts.push_back({point, -normal, float(q.getDistance()), rb.collider, ra.collider});
        }
        events.push_back({Event::CollisionEnter, ra.collider, rb.collider, ia});
        events.push_back({Event::CollisionEnter, rb.collider, ra.collider, ib});
    }
    // Pairs not seen this step have separated; those of a collider that left the world since
    // go without a word, as they would have gone with it.
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.seen == steps) {
            ++it;
            continue;
        }
        if (it->second.trigger && !stale(it->second)) {
            events.push_back({Event::TriggerExit, it->second.a, it->second.b, -1});
            events.push_back({Event::TriggerExit, it->second.b, it->second.a, -1});
        }
        it = pairs.erase(it);
    }
}

namespace {

bool live(Collider* c) { return c && c->isActiveAndEnabled(); }

// Takes handles before any callback runs, so a callback that adds or removes components cannot
// upset this loop.
void collectTargets(GameObject& o, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : o.components())
        if (c->isBehaviour()) out.emplace_back(static_cast<Behaviour*>(c.get()));
}

}  // namespace

void Impl::deliverEvents() {
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        Collider* self = e.self.get();
        Collider* other = e.other.get();
        // This also drops a trigger exit when either collider has been disabled or destroyed in
        // the meantime.
        if (!live(self) || !live(other)) continue;
        targets.clear();
        collectTargets(self->gameObject(), targets);
        // A collider on a child object also informs the behaviours beside its body. The address
        // test keeps them from being called twice when both sit on the same object.
        if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
            collectTargets(rb->gameObject(), targets);
        for (size_t t = 0; t < targets.size(); ++t) {
            Behaviour* b = targets[t].get();
            // Re-read everything: the previous call may have changed the world.
            self = e.self.get();
            other = e.other.get();
            if (!b || !b->isActiveAndEnabled() || !live(self) || !live(other)) continue;
            switch (e.kind) {
                case Event::TriggerEnter: b->onTriggerEnter(*other); break;
                case Event::TriggerStay: b->onTriggerStay(*other); break;
                case Event::TriggerExit: b->onTriggerExit(*other); break;
                case Event::CollisionEnter: b->onCollisionEnter(collisions[e.collision]); break;
            }
        }
    }
}

}  // namespace engine
