// First-person look from the touch layer's look axes, frozen while the
// scene's pause menu is open. Every play scene's menu carries the pause flag;
// a scene without one is never paused.
#pragma once
#include "engine/core/component.h"
#include "modes/play_menu.h"

class CustomMouseLook : public engine::Behaviour {
public:
    float mouseXSensitivity = 1, mouseYSensitivity = 1;
    float clampAngle = 80;  // degrees of pitch either way
    float rotY = 0, rotX = 0;  // yaw and pitch, degrees
    engine::Ref<modes::PlayMenu> gameManager;  // the scene's pause menu, found at start

    void onStart() override;
    void tick() override;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "CustomMouseLook"; }
};
