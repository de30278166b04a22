// A physical bullet fired by a bullet emitter. It hits as a shot does: a
// zombie or boss loses the bullet's force from its health and bleeds, a
// barrel or gas tank is set off, and the surface hit gets its impact effect.
// The bullet is gone at its first hit. It is fast and small: each physics
// tick it looks along the way it is about to fly, so it cannot pass through
// a zombie between two steps.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace explosives {

/// The impact template cloned where a bullet hits a surface of this tag.
struct SurfaceImpact {
    std::string_view tag;
    std::string_view impact;
};

class BulletHit : public engine::Behaviour {
public:
    float bulletForce = 10;  // health taken from a zombie hit
    /// Impact templates by the surface tag of what is hit: one table that
    /// every bullet reads, kept by whoever sets it for as long as bullets fly.
    std::span<const SurfaceImpact> impacts;
    std::string bloodImpact;  // cloned on a zombie
    std::string metalImpact;  // cloned on a barrel or a gas tank

    void physicsTick() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "BulletHit"; }

private:
    void hit(engine::GameObject& target, engine::Vec3 point, engine::Vec3 normal);
};

}  // namespace explosives
