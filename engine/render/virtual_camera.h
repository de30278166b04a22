// A virtual camera of the camera rig: a shot with a follow target and a
// look-at target. The live one (highest priority among the enabled ones on
// active objects; the most recently enabled wins a tie) drives the main camera
// each frame after the late ticks: the camera moves to the follow target plus
// `followOffset` (world axes) and turns to face the look-at target.
#pragma once
#include <cstdint>

#include "engine/core/game_object.h"

namespace engine {

class VirtualCamera : public Component {
public:
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    int32_t priority = 10;
    Vec3 followOffset{0, 2, -5};

    /// The live virtual camera, or null.
    static VirtualCamera* live();
    /// Moves and turns `camera` as this shot asks (nothing for missing targets).
    void drive(Transform& camera) const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "VirtualCamera"; }

private:
    friend class RenderSystem;
    uint64_t enabledOrder_ = 0;
};

}  // namespace engine
