#pragma once
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

enum class LightType : uint8_t { Spot, Directional, Point };

/// A light; switched with the component's enabled flag.
class Light : public Component {
public:
    LightType type = LightType::Point;
    float intensity = 1;
    Color color = Color::white();
    float range = 10;
    float spotAngle = 30;  // degrees, spot lights

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Light"; }
};

}  // namespace engine
