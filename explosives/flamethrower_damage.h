// The flamethrower's flame volume: a zombie that enters it loses half a
// point of health and sprays blood; staying inside does not repeat it.
#pragma once
#include <string>

#include "engine/core/component.h"

class FlamethrowerDamage : public engine::Behaviour {
public:
    static constexpr float kDamage = 0.5f;

    std::string zombieBlood;  // template of the blood spray, cloned where the flame is

    void onTriggerEnter(engine::Collider& other) override;
};
