// Collider: the shape part of physics. Concrete shapes are BoxCollider,
// SphereCollider, CapsuleCollider and MeshCollider.
//
// A collider belongs to the Rigidbody on its own object or on its nearest
// parent; without one it is static (it still follows its transform when game
// code moves it). Object scale applies to the shape. Shape fields may be
// changed at any time; the change reaches the simulation at the next step or
// query. Enabling and disabling go through Component::setEnabled.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    /// A trigger reports contacts but does not collide.
    bool isTrigger = false;

    /// The body this collider moves with, or null.
    Rigidbody* attachedRigidbody() const;
    /// The point on the collider nearest to `position` (the position itself when inside).
    Vec3 closestPoint(Vec3 position) const;
    /// World-space box around the collider.
    Bounds bounds() const;

    // --- engine side ------------------------------------------------------------------
    /// Shape description in the object's local, unscaled frame.
    struct Shape {
        enum Kind : uint8_t { Box, Sphere, Capsule, Mesh } kind = Box;
        Vec3 center;
        Vec3 halfExtents;   // box
        float radius = 0;   // sphere, capsule
        float height = 0;   // capsule, end to end
        int axis = 1;       // capsule: 0 x, 1 y, 2 z
        bool operator==(const Shape&) const = default;
    };
    virtual Shape localShape() const = 0;

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

protected:
    Collider() = default;
    /// Applies a shape change before the next query instead of the next step.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    PhysicsWorld* world_ = nullptr;  // set while registered
    int32_t slot_ = -1;              // record in the world
};

}  // namespace engine
