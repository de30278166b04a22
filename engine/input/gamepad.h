// Gamepad one: connection, buttons and axes by name, and the two vibration
// motors. The motor speeds read back as the game set them; a device source
// maps them onto the pad's own range. Headless there is no pad (connected is
// false unless a source says otherwise) and rumble is only recorded.
#pragma once
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

class Gamepad {
public:
    static bool connected() { return InputSystem::get().padConnected(); }
    static bool getButton(std::string_view name) { return InputSystem::get().padButton(name); }
    static bool getButtonDown(std::string_view name) { return InputSystem::get().padButtonDown(name); }
    static bool getButtonUp(std::string_view name) { return InputSystem::get().padButtonUp(name); }
    static float getAxis(std::string_view name) { return InputSystem::get().padAxis(name); }

    /// Sets the left (low-frequency) and right (high-frequency) motor speeds.
    static void setMotorSpeeds(float left, float right) { InputSystem::get().setMotorSpeeds(left, right); }
    static void resetHaptics() { setMotorSpeeds(0, 0); }
    static float leftMotor() { return InputSystem::get().leftMotor(); }
    static float rightMotor() { return InputSystem::get().rightMotor(); }
};

}  // namespace engine
