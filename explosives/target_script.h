// A shooting target, tagged "Target": it falls over once, playing its clip
// "target_down", and stays down.
#pragma once
#include "engine/core/component.h"

namespace explosives {

class TargetScript : public engine::Behaviour {
public:
    static constexpr const char* kDownClip = "target_down";

    bool isHit = false;  // the target is down

    /// Plays the fall and marks the target down.
    void knockDown();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "TargetScript"; }
};

}  // namespace explosives
