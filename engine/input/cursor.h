// The mouse cursor: lock mode and visibility, per engine.
#pragma once
#include "engine/input/input_system.h"

namespace engine {

class Cursor {
public:
    static CursorLockMode lockState() { return InputSystem::get().cursorLock; }
    static void setLockState(CursorLockMode m) { InputSystem::get().cursorLock = m; }
    static bool visible() { return InputSystem::get().cursorVisible; }
    static void setVisible(bool on) { InputSystem::get().cursorVisible = on; }
};

}  // namespace engine
