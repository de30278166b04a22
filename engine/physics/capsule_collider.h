// A capsule along one local axis. `height` runs from cap to cap and is never
// less than twice the radius.
#pragma once
#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    Vec3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y;

    Shape localShape() const override;
};

}  // namespace engine
