// The mouse panel: horizontal and vertical look sensitivity and the invert-Y
// choice, shown on their sliders and labels, pushed into the player's
// movement controller wherever the scene has a player, halved while the
// gamepad's left trigger is pulled, and stored when the panel is saved. The
// aim controller reads TempX, TempY and invY.
//
// invY 0 negates the vertical sensitivity (an inverted look); any other value
// keeps it. A fresh install starts at a plain, non-inverted look of
// keys::MouseSensitivityFirstRun.
//
// The controller is written when a value changes, when the trigger is pulled
// or released, and when a scene loads, not every frame: the aim controller
// halves the look for its own aim, and a per-frame rewrite would undo that.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class Dropdown;
class FirstPersonController;
class Slider;
class Text;
}  // namespace engine

class MouseManager : public engine::Behaviour {
public:
    // --- scene references ------------------------------------------------------------
    engine::Ref<engine::Slider> MouseXSlider, MouseYSlider;
    engine::Ref<engine::Text> XValue, YValue;  // the two values as whole numbers
    engine::Ref<engine::Dropdown> InvertY;
    engine::Ref<engine::FirstPersonController> FPS;  // the player's, found on creation; none on the title screen
    engine::Ref<engine::GameObject> mousePanel;

    // --- state -------------------------------------------------------------------------
    float TempX = 0, TempY = 0;  // the sensitivities last read from the sliders
    int32_t invY = 0;            // the invert-Y choice

    // --- lifecycle ----------------------------------------------------------------------
    void onCreate() override;
    void onEnable() override;
    void lateTick() override;

    // --- operations (bound to the sliders, the dropdown and the save button) ---------------
    void UpdateX();
    void UpdateY();
    void SaveValues();

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "MouseManager"; }

private:
    /// The vertical sensitivity for `y` under the current inversion choice.
    float vertical(float y) const { return invY != 0 ? y : -y; }
    bool slidersChanged() const;
    void pushToController(float scale);
    bool listening_ = false;
    bool halved_ = false;  // the trigger's halving is in the controller
};
