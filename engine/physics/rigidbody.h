// Rigidbody: puts its object under the physics simulation.
//
// A dynamic body drives its transform: after every fixed step its object's
// world position and rotation are written. Moving the transform from game
// code teleports the body (its velocity is kept). A kinematic body follows
// its transform (or movePosition / moveRotation) and is not moved by forces,
// gravity or contacts, but pushes dynamic bodies.
//
// Colliders on this object and on children without a nearer body make up its
// shape. Forces added during physicsTick act in the step that follows.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // --- properties ---------------------------------------------------------------
    float mass() const { return mass_; }
    /// Positive mass in kg; other values are logged and ignored.
    void setMass(float kg);
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    /// Linear damping per second (0 = none); 1/(1 + drag·dt) of the velocity survives a step.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    /// Shortcut for the three rotation freezes (the player's body must not tip over).
    bool freezeRotation() const { return any(constraints_ & RigidbodyConstraints::FreezeRotation); }
    void setFreezeRotation(bool on);

    // --- motion ----------------------------------------------------------------------
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    /// Pose of the body in the simulation (equals the transform after each step).
    Vec3 position() const;
    Quat rotation() const;
    /// Moves the body to `p` in the next step: a kinematic body sweeps there
    /// (pushing dynamic ones), a dynamic one is placed there.
    void movePosition(Vec3 p);
    void moveRotation(Quat q);

    // --- forces ------------------------------------------------------------------------
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Force in the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Force applied at a world point, so it also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    /// Blast at `position`: full `force` at the centre, falling off linearly
    /// with the distance from `position` to the nearest point of the body's
    /// colliders, nothing beyond `radius` (a radius of 0 reaches everywhere at
    /// full force). The push points away from `position` lowered by
    /// `upwardsModifier`, which lifts bodies off the ground.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // --- sleeping -----------------------------------------------------------------------
    bool isSleeping() const;
    void wakeUp();
    void sleep();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void applyForce(Vec3 force, ForceMode mode);
    void applyTorque(Vec3 torque, ForceMode mode);
    btRigidBody* live() const;  // the simulated body, after pending changes are applied

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_, angularVelocity_;  // kept while the body is not simulated
    bool hasMove_ = false, hasMoveRotation_ = false;
    Vec3 movePosition_;
    Quat moveRotation_;

    PhysicsWorld* world_ = nullptr;  // set while registered
    int32_t slot_ = -1;              // record in the world
    int32_t apartIndex_ = -1;              // in the bodies-kept-apart matrix, once it has a rule there
    PhysicsWorld* apartWorld_ = nullptr;   // whose matrix; it outlives the body's registration
};

}  // namespace engine
