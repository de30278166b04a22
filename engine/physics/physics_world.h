// PhysicsWorld: the per-engine physics service (Bullet underneath).
//
// Each fixed step (after every physicsTick) it
//   1. applies new, changed and moved colliders and bodies (transforms that
//      game code changed teleport dynamic bodies; kinematic ones follow),
//   2. steps the simulation,
//   3. writes the poses of awake dynamic bodies to their transforms,
//   4. gathers trigger enter / stay / exit and collision enter events, then
//      delivers them, re-checking every target before each call.
// With no colliders or bodies a step costs next to nothing.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Physics;
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The current engine's physics world (created on first use).
    static PhysicsWorld& get() { return Engine::current().service<PhysicsWorld>(); }

    void fixedStep(float dt) override;

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    struct Impl;

private:
    // The inside is reached only from engine/physics, through
    // physics_world_impl.h.
    friend Impl& physicsImpl(PhysicsWorld& w);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
