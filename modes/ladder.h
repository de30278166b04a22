// A ladder volume: a first-person player inside climbs with the vertical
// axis, and its gravity is switched off (nothing switches it back on).
#pragma once
#include "engine/core/component.h"

class Ladder : public engine::Behaviour {
public:
    static constexpr float kClimbPerStep = 0.075f;

    bool yesFPS = false;  // a first-person player is inside

    void onTriggerStay(engine::Collider& other) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Ladder"; }
};
