// The engine's own input: keyboard keys, mouse buttons 0..2, the pointer,
// touches, and the named buttons and axes of the project's input settings
// ("Horizontal", "Mouse X", "Mouse ScrollWheel", "RightTrigger", "Fire1",
// "FlashLight", "Cancel", ...). Reads the current engine's InputSystem; every
// value holds for the whole frame. Not the touch-controls layer (TouchInput)
// and not the gamepad (Gamepad): the same name means a different control there.
#pragma once
#include <string_view>
#include <vector>

#include "engine/input/input_system.h"

namespace engine {

class Input {
public:
    static bool getKey(KeyCode k) { return InputSystem::get().key(k); }
    static bool getKeyDown(KeyCode k) { return InputSystem::get().keyDown(k); }
    static bool getKeyUp(KeyCode k) { return InputSystem::get().keyUp(k); }
    /// By key name ("L", "Escape", "LeftShift", "Alpha1"); an unknown name logs once and reads false.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);

    /// Buttons 0 (primary), 1 (secondary), 2 (middle); others log once and read false.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec3 mousePosition() { return InputSystem::get().mousePosition(); }

    /// Named axis value (bound keys read -1..1); an undefined name logs once and reads 0.
    static float getAxis(std::string_view name) { return InputSystem::get().axis(name); }
    /// The same value without smoothing (there is none headless).
    static float getAxisRaw(std::string_view name) { return InputSystem::get().axis(name); }
    static bool getButton(std::string_view name) { return InputSystem::get().button(name); }
    static bool getButtonDown(std::string_view name) { return InputSystem::get().buttonDown(name); }
    static bool getButtonUp(std::string_view name) { return InputSystem::get().buttonUp(name); }

    /// Any key or mouse button held / went down this frame.
    static bool anyKey() { return InputSystem::get().anyKey(); }
    static bool anyKeyDown() { return InputSystem::get().anyKeyDown(); }
    /// Keys and mouse buttons that went down this frame, in press order (the UI's key events).
    static const std::vector<KeyCode>& keysDownThisFrame() { return InputSystem::get().keysDown(); }

    static int touchCount() { return static_cast<int>(InputSystem::get().touches().size()); }
    static const std::vector<Touch>& touches() { return InputSystem::get().touches(); }

    /// The scripted source of the current engine.
    static ScriptedInput& script() { return InputSystem::get().script(); }
};

}  // namespace engine
