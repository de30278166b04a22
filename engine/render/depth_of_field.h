#pragma once
#include "engine/core/game_object.h"

namespace engine {

/// Depth-of-field image effect on a camera; on while enabled (blurs the scene behind menus).
class DepthOfField : public Component {
public:
    float focalDistance = 10;  // world units to the plane in focus
    float aperture = 0.5f;     // blur strength 0..1
    float focalLength = 50;    // millimetres

    std::string_view typeName() const override { return "DepthOfField"; }
    void describe(Fields& f) override {
        f.field("focalDistance", focalDistance).field("aperture", aperture).field("focalLength", focalLength);
    }
};

}  // namespace engine
