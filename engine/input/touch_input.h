// The touch-controls layer: the on-screen buttons, sticks and keys, queried by
// name, and the mouse buttons 0, 1, 2 that the on-screen fire, aim and throw
// controls emulate. Only the on-screen controls (and scripts) write it; the
// engine's keyboard and mouse do not show here unless a device source feeds
// them in on purpose. A name no control has written reads as released / 0.
#pragma once
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

class TouchInput {
public:
    static bool getButton(std::string_view name) { return InputSystem::get().touchButton(name); }
    static bool getButtonDown(std::string_view name) { return InputSystem::get().touchButtonDown(name); }
    static bool getButtonUp(std::string_view name) { return InputSystem::get().touchButtonUp(name); }
    static float getAxis(std::string_view name) { return InputSystem::get().touchAxis(name); }
    static float getAxisRaw(std::string_view name) { return InputSystem::get().touchAxis(name); }

    /// Keys by name ("E", "J", "R", "Fire1") or by key code (its name, "Alpha1" for the 1 key).
    static bool getKey(std::string_view name) { return InputSystem::get().touchKey(name); }
    static bool getKeyDown(std::string_view name) { return InputSystem::get().touchKeyDown(name); }
    static bool getKeyUp(std::string_view name) { return InputSystem::get().touchKeyUp(name); }
    static bool getKey(KeyCode k) { return getKey(keyName(k)); }
    static bool getKeyDown(KeyCode k) { return getKeyDown(keyName(k)); }
    static bool getKeyUp(KeyCode k) { return getKeyUp(keyName(k)); }

    /// Emulated mouse buttons 0..2; others log once and read false.
    static bool getMouseButton(int button) { return InputSystem::get().touchMouse(button); }
    static bool getMouseButtonDown(int button) { return InputSystem::get().touchMouseDown(button); }
    static bool getMouseButtonUp(int button) { return InputSystem::get().touchMouseUp(button); }

    // The on-screen controls' side. Changes show from the next frame's input phase on.
    static void setButton(std::string_view name, bool held) { write(InputControl::touchButton(name), held); }
    static void setKey(std::string_view name, bool held) { write(InputControl::touchKey(name), held); }
    static void setMouseButton(int button, bool held) { write(InputControl::touchMouse(button), held); }
    static void setAxis(std::string_view name, float value) {
        InputSystem::get().setAxis(InputControl::touchAxis(name), value);
    }

private:
    static void write(const InputControl& c, bool held) {
        held ? InputSystem::get().press(c) : InputSystem::get().release(c);
    }
};

}  // namespace engine
