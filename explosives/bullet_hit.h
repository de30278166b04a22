// A physical bullet fired by a bullet emitter. It hits as a shot does: a
// zombie or boss loses the bullet's force from its health and bleeds, a
// barrel or gas tank is set off, and the surface hit gets its impact effect.
// The bullet is gone at its first hit. It is fast and small: each physics
// tick it looks along the way it is about to fly, so it cannot pass through
// a zombie between two steps.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace explosives {

class BulletHit : public engine::Behaviour {
public:
    float bulletForce = 10;  // health taken from a zombie hit
    /// Impact templates by the surface tag of what is hit.
    std::vector<std::pair<std::string, std::string>> impacts;
    std::string bloodImpact;  // cloned on a zombie
    std::string metalImpact;  // cloned on a barrel or a gas tank

    void physicsTick() override;
    void onCollisionEnter(const engine::Collision& c) override;

    void describe(engine::Fields& f) override;

private:
    void hit(engine::GameObject& target, engine::Vec3 point, engine::Vec3 normal);
};

}  // namespace explosives
