/*
 * Translates key names and mouse button numbers into key codes, so that these overloads share the
 * KeyCode ones. A name or number that matches nothing is logged once and becomes KeyCode::None,
 * which the input system treats as a released key.
 */
#include "engine/input/engine_input.h"

#include <string>


namespace engine {
namespace {

KeyCode lookup(std::string_view name) {
    if (auto k = keyFromName(name)) return *k;
    // The "key:" prefix keeps these reports apart from the "mouse:" ones in the shared logOnce
    // table; each different bad name gets its own line.
    InputSystem::get().logOnce("key:" + std::string(name),
                               "input: no key named '" + std::string(name) + "'; it reads as released");
    return KeyCode::None;
}

KeyCode mouse(int button) {
    if (auto k = mouseKey(button)) return *k;
    InputSystem::get().logOnce("mouse:" + std::to_string(button), "input: mouse buttons are 0, 1 and 2, not " +
                                                                      std::to_string(button) + "; it reads as released");
    return KeyCode::None;
}

}  // namespace

bool Input::getKey(std::string_view name) { return getKey(lookup(name)); }
bool Input::getKeyDown(std::string_view name) { return getKeyDown(lookup(name)); }
bool Input::getKeyUp(std::string_view name) { return getKeyUp(lookup(name)); }
bool Input::getMouseButton(int button) { return getKey(mouse(button)); }
bool Input::getMouseButtonDown(int button) { return getKeyDown(mouse(button)); }
bool Input::getMouseButtonUp(int button) { return getKeyUp(mouse(button)); }

}  // namespace engine
