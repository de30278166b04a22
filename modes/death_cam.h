// The free camera used after the player's death: flies with the move axes,
// turns with the look axes, climbs a step per Space press and sinks while
// left Control is held; a caption shows while it is active.
#pragma once
#include <cstdint>

#include "engine/core/component.h"

class DeathCam : public engine::Behaviour {
public:
    static constexpr int32_t kSpeed = 20;  // doubled while left Shift is held

    int32_t MoveSpeed = kSpeed;
    float RotateSpeed = 0;
    float Altitude = 0;  // -1, 0 or 1
    engine::Ref<engine::GameObject> DeathCamText;

    void onEnable() override;
    void onDisable() override;
    void tick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "DeathCam"; }
};
