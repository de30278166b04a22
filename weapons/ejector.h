// Throws a spent shell out of the gun's right side, with a random spin, on
// every shot fired while aiming down the sights.
#pragma once
#include <string>

#include "engine/core/component.h"

class Ejector : public engine::Behaviour {
public:
    static constexpr float kShellLifetime = 10;

    std::string ShellPrefab;  // template of the shell (with a rigid body)
    float minForce = 0, maxForce = 0;

    void lateTick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Ejector"; }

private:
    bool warnedNoBody_ = false;
};
