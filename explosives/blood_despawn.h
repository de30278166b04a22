// A blood pool that dries up 10 s after it appears.
#pragma once
#include "engine/core/component.h"

class BloodDespawn : public engine::Behaviour {
public:
    static constexpr float kLifetime = 10;

    void onStart() override;
};
