// A sphere; under non-uniform scale the largest axis scale sets the radius.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 center;
    float radius = 0.5f;

    Shape localShape() const override;
};

}  // namespace engine
