// Small value types shared by bodies, colliders and queries.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How a force argument is read: as a force (N, over the step), an impulse
/// (N·s, at once), an acceleration (m/s², mass ignored) or a velocity change
/// (m/s, at once, mass ignored).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

/// Axes a body may not move or turn about; combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~uint32_t(a) & uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool any(RigidbodyConstraints a) { return uint32_t(a) != 0; }

/// Axis-aligned box in world space.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const;
    bool intersects(const Bounds& o) const;
    Vec3 closestPoint(Vec3 p) const;
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& o);
};

/// One point of a contact. `normal` points from the other collider towards
/// the one receiving the event.
struct ContactPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;  // negative while penetrating
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// What onCollisionEnter receives: everything about the other side.
struct Collision {
    Ref<Collider> collider;    // the other collider
    Ref<Rigidbody> rigidbody;  // the other collider's body, null when static
    Ref<GameObject> gameObject;  // the other body's object, else the other collider's
    Ref<Transform> transform;
    std::vector<ContactPoint> contacts;
    /// Velocity of the other side relative to this one, before the step resolved the contact.
    Vec3 relativeVelocity;
};

/// The result of a ray query.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // null when the collider has no body
    /// The body's transform when the collider belongs to one, else the collider's own.
    Ref<Transform> transform;
};

}  // namespace engine
