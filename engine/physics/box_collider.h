// An oriented box, centred on `center` in the object's local frame.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center;
    Vec3 size = Vec3::one();

    Shape localShape() const override;
};

}  // namespace engine
