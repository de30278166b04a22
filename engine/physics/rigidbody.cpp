/*
 * Forwards a game object's mass, drag, velocity, force and sleep calls to a Bullet body held in
 * the physics world's records. Enabling registers the component and disabling removes it; in
 * between, live() applies the world's pending changes and finds the Bullet body through slot_.
 * Settings and velocities are also kept in fields, so they can be set while no body exists,
 * whereas forces are then dropped. The force calls end in applyForce or applyTorque, which skip
 * kinematic bodies.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::finite;
using physics_detail::fromBt;
using physics_detail::toBt;

Rigidbody::Rigidbody() = default;
// Unregisters first, then gives up the kept-apart entry, which is tracked through apartWorld_
// because it can outlast the registration.
Rigidbody::~Rigidbody() {
    onDisable();
    if (apartWorld_) physicsImpl(*apartWorld_).releaseApart(*this);
}

void Rigidbody::onEnable() {
    // A second enable must not register the body twice.
    if (world_) return;
    world_ = &PhysicsWorld::get();
    physicsImpl(*world_).addBody(*this);
}

void Rigidbody::onDisable() {
    if (!world_) return;
    physicsImpl(*world_).removeBody(*this);
    // With the pointer cleared, a repeated disable, such as the one from the destructor, does
    // nothing and live() returns null.
    world_ = nullptr;
}

// The const getters come through here too, so merely reading a velocity can trigger a flush.
// Callers must handle null, which means the body is unregistered or has no record.
btRigidBody* Rigidbody::live() const {
    if (!world_ || slot_ < 0) return nullptr;
    PhysicsWorld::Impl& impl = physicsImpl(*world_);
    impl.flush();
    return impl.bodies[slot_].body.get();
}

namespace {

// A value that is not a number would spread through the solver to every
// body it touches; it is refused with a line naming the body and the call.
bool refuse(const Rigidbody& rb, const char* what, Vec3 v) {
    // Returns true unconditionally so callers can chain it after !finite(...) with &&: the log
    // line and the early return then happen only on bad input.
    log("Rigidbody on '" + rb.gameObject().name + "': " + what + " " + v.str() + " is not a number; ignored");
    return true;
}

// Property changes go through the same path as a new body, so flags, mass
// and pairs always agree.
void reapply(PhysicsWorld* world, int32_t slot) {
    if (!world || slot < 0) return;
    // This only marks the record; the change takes effect at a later flush, for instance the one
    // in live().
    physicsImpl(*world).markBodyPending(slot);
}

}  // namespace

// --- properties ----------------------------------------------------------------

void Rigidbody::setMass(float kg) {
    // Comparisons with NaN are false, so the negated form rejects NaN along with zero and
    // negatives; kg <= 0 would let it through.
    if (!(kg > 0) || kg == std::numeric_limits<float>::infinity()) {
        log("Rigidbody on '" + gameObject().name + "': mass must be positive, got " + std::to_string(kg));
        return;
    }
    mass_ = kg;
    // A kinematic body only has the new mass stored in mass_.
    if (btRigidBody* b = live(); b && !kinematic_) physicsImpl(*world_).applyBodyProps(slot_);
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    // Runs before the flag changes because live() flushes: the fields must take the velocities the
    // body had in its old mode.
    if (btRigidBody* b = live()) {
        velocity_ = fromBt(b->getLinearVelocity());
        angularVelocity_ = fromBt(b->getAngularVelocity());
    }
    kinematic_ = on;
    reapply(world_, slot_);  // re-inserts the body: which pairs exist depends on it
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    if (live()) physicsImpl(*world_).applyBodyProps(slot_);
}

void Rigidbody::setDrag(float d) {
    // Negative drag becomes 0. The argument order matters: with 0 first, a NaN also yields 0,
    // while std::max(d, 0.0f) would return the NaN.
    drag_ = std::max(0.0f, d);
    if (live()) physicsImpl(*world_).applyBodyProps(slot_);
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    if (live()) physicsImpl(*world_).applyBodyProps(slot_);
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (btRigidBody* b = live()) {
        // Must come before the factors are read below, so that they reflect the new constraints.
        physicsImpl(*world_).applyBodyProps(slot_);
        // Frozen axes stop at once rather than drifting on with old velocity.
        b->setLinearVelocity(b->getLinearVelocity() * b->getLinearFactor());
        // The factor scales each axis: with (0, 1, 0), a spin of (2, 3, 4) becomes (0, 3, 0).
        b->setAngularVelocity(b->getAngularVelocity() * b->getAngularFactor());
    }
}

void Rigidbody::setFreezeRotation(bool on) {
    RigidbodyConstraints rot = RigidbodyConstraints::FreezeRotation;
    // Position freezes are left as they were; switching off clears all three rotation freezes,
    // including one set singly through setConstraints.
    setConstraints(on ? (constraints_ | rot) : (constraints_ & ~rot));
}

// --- motion -------------------------------------------------------------------------

Vec3 Rigidbody::velocity() const {
    btRigidBody* b = live();
    return b ? fromBt(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
    if (!finite(v) && refuse(*this, "velocity", v)) return;
    // Stored before the body is looked up, so a velocity set while disabled or kinematic is still
    // remembered.
    velocity_ = v;
    btRigidBody* b = live();
    if (!b || kinematic_) return;
    b->setLinearVelocity(toBt(v) * b->getLinearFactor());
    // Setting zero does not wake a sleeping body; any other velocity must, or the body would stay
    // put.
    if (v != Vec3{}) b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    btRigidBody* b = live();
    return b ? fromBt(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    if (!finite(w) && refuse(*this, "angular velocity", w)) return;
    angularVelocity_ = w;
    btRigidBody* b = live();
    if (!b || kinematic_) return;
    b->setAngularVelocity(toBt(w) * b->getAngularFactor());
    if (w != Vec3{}) b->activate(true);
}

Vec3 Rigidbody::position() const {
    btRigidBody* b = live();
    return b ? fromBt(b->getWorldTransform().getOrigin()) : transform().position();
}

Quat Rigidbody::rotation() const {
    btRigidBody* b = live();
    return b ? fromBt(b->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::movePosition(Vec3 p) {
    if (!finite(p) && refuse(*this, "move to", p)) return;
    // Only records a target for the next step, so the last call before it wins. The flag is needed
    // because every position, the origin included, is a valid target.
    hasMove_ = true;
    movePosition_ = p;
}

void Rigidbody::moveRotation(Quat q) {
    if (!finite(q) && refuse(*this, "rotation", {q.x, q.y, q.z})) return;
    hasMoveRotation_ = true;
    moveRotation_ = q.normalized();
}

// --- forces ------------------------------------------------------------------------------

void Rigidbody::applyForce(Vec3 force, ForceMode mode) {
    if (!finite(force) && refuse(*this, "force", force)) return;
    btRigidBody* b = live();
    if (!b || kinematic_) return;
    btVector3 f = toBt(force);
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        // Bullet divides an impulse by the mass, so multiplying first cancels it: a change of 3 on
        // a 4 kg body is an impulse of 12, which adds 3.
        case ForceMode::VelocityChange: b->applyCentralImpulse(f * mass_); break;
    }
    b->activate(true);
}

void Rigidbody::applyTorque(Vec3 torque, ForceMode mode) {
    if (!finite(torque) && refuse(*this, "torque", torque)) return;
    btRigidBody* b = live();
    if (!b || kinematic_) return;
    btVector3 t = toBt(torque);
    // Acceleration and velocity change ignore the body's inertia. A body that
    // cannot turn (no inverse inertia, e.g. a shape of zero size) gets nothing.
    auto throughInertia = [b](const btVector3& v) {
        const btMatrix3x3& inv = b->getInvInertiaTensorWorld();
        // Inverting a singular matrix would divide by zero and feed infinities or NaN to the
        // solver.
        if (std::fabs(inv.determinant()) < 1e-30f) return btVector3(0, 0, 0);
        // The inverse of the inverse inertia is the inertia itself. With an inverse inertia of 0.5
        // about an axis, a wanted 3 becomes a torque of 6, which Bullet turns back into 3.
        return inv.inverse() * v;
    };
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration: b->applyTorque(throughInertia(t)); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b->applyTorqueImpulse(throughInertia(t)); break;
    }
    b->activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) { applyForce(force, mode); }
// Own axes and points come from the transform: game code may have turned or
// moved it since the last step.
void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { applyForce(transform().rotation() * force, mode); }
void Rigidbody::addTorque(Vec3 torque, ForceMode mode) { applyTorque(torque, mode); }
void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { applyTorque(transform().rotation() * torque, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 at, ForceMode mode) {
    if (!finite(at) && refuse(*this, "force position", at)) return;
    // Both inputs are checked before anything is applied, so a bad one cannot leave a push without
    // its turn, and a bad force is logged once.
    if (!finite(force) && refuse(*this, "force", force)) return;
    applyForce(force, mode);
    // A force of (0, 0, 10) acting 2 units along +x from the transform's position gives a torque
    // of (0, -20, 0); at that position itself it gives none.
    applyTorque(cross(at - transform().position(), force), mode);
}

void Rigidbody::addExplosionForce(float force, Vec3 at, float radius, float upwardsModifier, ForceMode mode) {
    if (!finite(at) && refuse(*this, "explosion position", at)) return;
    if (!finite(Vec3{force, radius, upwardsModifier}) &&
        refuse(*this, "explosion (force, radius, upwards modifier)", {force, radius, upwardsModifier}))
        return;
    btRigidBody* b = live();
    if (!b || kinematic_) return;
    PhysicsWorld::Impl& impl = physicsImpl(*world_);
    Vec3 centre = transform().position();
    // Fall-off is measured to the nearest point of the body's own solid shapes.
    float nearest = distance(centre, at);
    // Triggers are skipped. A body without solid colliders keeps the distance to its centre.
    for (int32_t m : impl.bodies[slot_].members) {
        Collider* c = impl.colliders[m].collider;
        if (c && !c->isTrigger) nearest = std::min(nearest, distance(c->closestPoint(at), at));
    }
    if (radius > 0 && nearest > radius) return;
    // With radius 10 and nearest 4 the factor is 0.6, so a force of 500 pushes with 300. A zero or
    // negative radius means no limit and no fall-off.
    float falloff = radius > 0 ? 1.0f - nearest / radius : 1.0f;
    // Only the direction uses the lowered point. For a blast at the origin with modifier 2, a
    // centre at (3, 1, 0) is pushed along (3, 3, 0) instead of (3, 1, 0).
    Vec3 dir = (centre - (at - Vec3::up() * upwardsModifier)).normalized();
    // A centre exactly on the lowered point has no direction away from it, so the push goes
    // straight up.
    if (dir == Vec3{}) dir = Vec3::up();
    applyForce(dir * (force * falloff), mode);
}

// --- sleeping -----------------------------------------------------------------------------

bool Rigidbody::isSleeping() const {
    btRigidBody* b = live();
    return b && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = live(); b && !kinematic_) b->activate(true);
}

void Rigidbody::sleep() {
    if (btRigidBody* b = live(); b && !kinematic_) {
        // Without clearing the velocities, the body would resume its old motion when woken.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

}  // namespace engine
