// A health pack: says how much it heals and disappears when the player
// touches it. The player's health does the healing, only while hurt and alive.
#pragma once
#include "engine/core/component.h"

class HealthValue : public engine::Behaviour {
public:
    float HealthAdd = 25;  // health the pack restores

    void onTriggerEnter(engine::Collider& other) override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "HealthValue"; }
};
