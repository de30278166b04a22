#pragma once
#include "engine/core/game_object.h"

namespace engine {

/// Motion-blur image effect on a camera; `blurAmount` 0 shows no blur, 1 the most.
class MotionBlur : public Component {
public:
    float blurAmount = 0.8f;

    void describe(Fields& f) override { f.field("blurAmount", blurAmount); }
    std::string_view typeName() const override { return "MotionBlur"; }
};

}  // namespace engine
