#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

using physics_detail::worldPose;

void Collider::onEnable() {
    if (world_) return;
    world_ = &PhysicsWorld::get();
    physicsImpl(*world_).addCollider(*this);
}

void Collider::onDisable() {
    if (!world_) return;
    PhysicsWorld::Impl& im = physicsImpl(*world_);
    im.removeCollider(*this);
    // Pairs ignored with a collider on its way out can never meet again; kept, they would pile
    // up for as long as the game runs (a dead player ignores every zombie that touches it).
    // They go at the next step, all of a scene's at once. A collider only switched off keeps
    // them for when it comes back.
    if (gameObject().destroyPending()) im.departed.push_back(PhysicsWorld::Impl::idKey(id()));
    world_ = nullptr;
}

// The derived part is already destroyed here, so removal must not call localShape(). Does nothing
// if the collider was disabled before.
Collider::~Collider() { onDisable(); }

void Collider::shapeChanged() {
    if (world_ && slot_ >= 0) physicsImpl(*world_).markPending(slot_);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_ && slot_ >= 0) {
        PhysicsWorld::Impl& impl = physicsImpl(*world_);
        // The flush must come before the body index is read, so pending changes are applied first.
        impl.flush();
        int32_t b = impl.colliders[slot_].body;
        return b >= 0 ? impl.bodies[b].rb : nullptr;
    }
    // Not simulated (disabled): report the body it would join.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Rigidbody* rb = t->gameObject().get<Rigidbody>()) return rb;
    return nullptr;
}

Vec3 Collider::closestPoint(Vec3 position) const {
    Shape s = localShape();
    if (s.kind == Shape::Mesh) {
        return physics_detail::closestPointOnMesh(static_cast<const MeshCollider&>(*this), worldPose(transform()),
                                                  position);
    }
    return physics_detail::closestPoint(physics_detail::placeShape(s, worldPose(transform())), position);
}

Bounds Collider::bounds() const {
    Shape s = localShape();
    if (s.kind == Shape::Mesh) return physics_detail::meshBounds(static_cast<const MeshCollider&>(*this), worldPose(transform()));
    return physics_detail::bounds(physics_detail::placeShape(s, worldPose(transform())));
}

}  // namespace engine
