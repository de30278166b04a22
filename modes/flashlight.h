// A light that the "FlashLight" button switches on and off.
#pragma once
#include "engine/core/component.h"

namespace engine {
class Light;
}

class Flashlight : public engine::Behaviour {
public:
    engine::Ref<engine::Light> Flash;  // the light on this object
    bool LightOn = false;

    void onStart() override;
    void lateTick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "Flashlight"; }
};
