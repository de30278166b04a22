// The address of one input control: which layer it belongs to, what kind of
// control it is and its name. Scripts, scenarios and replays name controls in
// text:
//   engine input        "key:L"  "mouse:0"  "button:Fire1"  "axis:Mouse X"
//   touch-controls      "touch.button:Cancel"  "touch.axis:Horizontal"
//                       "touch.key:E"  "touch.mouse:1"
//   gamepad one         "pad.button:A"  "pad.axis:LeftTrigger"
// The layers never share state: "button:Cancel" and "touch.button:Cancel" are
// two different controls.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/key_code.h"

namespace engine {

enum class InputLayer : uint8_t { Engine, Touch, Gamepad };
enum class InputKind : uint8_t { Key, MouseButton, Button, Axis };

struct InputControl {
    InputLayer layer = InputLayer::Engine;
    InputKind kind = InputKind::Key;
    std::string name;            // button, axis or key name (touch keys are named, "Fire1" included)
    KeyCode key = KeyCode::None;  // engine keys
    int32_t index = 0;           // mouse buttons 0..2

    static InputControl keyboard(KeyCode k);
    static InputControl mouse(int button);
    static InputControl button(std::string_view name);
    static InputControl axis(std::string_view name);
    static InputControl touchButton(std::string_view name);
    static InputControl touchAxis(std::string_view name);
    static InputControl touchKey(std::string_view name);
    static InputControl touchKey(KeyCode k) { return touchKey(keyName(k)); }
    static InputControl touchMouse(int button);
    static InputControl padButton(std::string_view name);
    static InputControl padAxis(std::string_view name);

    /// Parses the text form above; nothing (and a log line) if it names no control.
    static std::optional<InputControl> parse(std::string_view text);
    /// The text form.
    std::string str() const;
    bool isAnalog() const { return kind == InputKind::Axis; }
};

}  // namespace engine
