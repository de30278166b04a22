/*
 * Builds control addresses and converts them to and from text. The factories and `parse` share the
 * same small helpers, so a parsed control has the same fields as one built in code. `parse` takes
 * off the layer prefix, then picks the kind, and logs a reason before it returns nothing; `str`
 * writes the same form back.
 */
#include "engine/input/input_control.h"

#include <charconv>

#include "engine/core/log.h"

namespace engine {
namespace {

InputControl make(InputLayer layer, InputKind kind, std::string_view name) {
    InputControl c;
    c.layer = layer;
    c.kind = kind;
    c.name = std::string(name);
    return c;
}

// The index selects the button and the name holds its digits, because `str` prints only the name.
// The range is not checked here: `parse` checks it beforehand, and InputSystem checks it again
// when the control is pressed.
InputControl makeMouse(InputLayer layer, int button) {
    InputControl c;
    c.layer = layer;
    c.kind = InputKind::MouseButton;
    c.index = button;
    c.name = std::to_string(button);
    return c;
}

}  // namespace

InputControl InputControl::keyboard(KeyCode k) {
    InputControl c = make(InputLayer::Engine, InputKind::Key, keyName(k));
    // Both fields are needed: InputSystem finds an engine key by its code, while `str` prints the
    // name.
    c.key = k;
    return c;
}
InputControl InputControl::mouse(int button) { return makeMouse(InputLayer::Engine, button); }
InputControl InputControl::button(std::string_view n) { return make(InputLayer::Engine, InputKind::Button, n); }
InputControl InputControl::axis(std::string_view n) { return make(InputLayer::Engine, InputKind::Axis, n); }
InputControl InputControl::touchButton(std::string_view n) { return make(InputLayer::Touch, InputKind::Button, n); }
InputControl InputControl::touchAxis(std::string_view n) { return make(InputLayer::Touch, InputKind::Axis, n); }
InputControl InputControl::touchKey(std::string_view n) { return make(InputLayer::Touch, InputKind::Key, n); }
InputControl InputControl::touchMouse(int button) { return makeMouse(InputLayer::Touch, button); }
InputControl InputControl::padButton(std::string_view n) { return make(InputLayer::Gamepad, InputKind::Button, n); }
InputControl InputControl::padAxis(std::string_view n) { return make(InputLayer::Gamepad, InputKind::Axis, n); }

std::optional<InputControl> InputControl::parse(std::string_view text) {
    auto fail = [&](std::string_view why) -> std::optional<InputControl> {
        log("input: '" + std::string(text) + "' names no control (" + std::string(why) + ")");
        return std::nullopt;
    };
    // The first colon splits the text, so a name may hold more of them: "button:a:b" gives kind
    // "button" and name "a:b".
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return fail("expected kind:name, e.g. key:Space");
    std::string_view head = text.substr(0, colon), name = text.substr(colon + 1);
    if (name.empty()) return fail("empty name");

    InputLayer layer = InputLayer::Engine;
    if (head.starts_with("touch.")) {
        layer = InputLayer::Touch;
        // Drops the six characters of "touch.", so "touch.axis:Horizontal" leaves "axis" and the
        // kind tests below serve every layer.
        head.remove_prefix(6);
    } else if (head.starts_with("pad.")) {
        layer = InputLayer::Gamepad;
        head.remove_prefix(4);
    }

    if (head == "button") return make(layer, InputKind::Button, name);
    if (head == "axis") return make(layer, InputKind::Axis, name);
    if (head == "mouse") {
        if (layer == InputLayer::Gamepad) return fail("the gamepad has no mouse buttons");
        int b = -1;
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), b);
        // from_chars stops at the first character that is not part of the number, so the `end`
        // test is what rejects "1x".
        if (ec != std::errc{} || end != name.data() + name.size() || b < 0 || b > 2)
            return fail("mouse buttons are 0, 1 and 2");
        return makeMouse(layer, b);
    }
    if (head == "key") {
        if (layer == InputLayer::Gamepad) return fail("the gamepad has no keys");
        if (layer == InputLayer::Touch) {
            // Touch keys are named controls; key names are normalised so that
            // "touch.key:1" and "touch.key:Alpha1" are the same key.
            auto k = keyFromName(name);
            return make(layer, InputKind::Key, k ? keyName(*k) : name);
        }
        // Unlike a touch key, which may be any name, an engine key must resolve to a code, since
        // the code is what indexes the key state.
        auto k = keyFromName(name);
        if (!k) return fail("unknown key");
        return keyboard(*k);
    }
    return fail("kinds are key, mouse, button and axis");
}

std::string InputControl::str() const {
    // For touch mouse button 1 this gives "touch." + "mouse:" + "1", which `parse` reads back as
    // the same control.
    std::string s = layer == InputLayer::Touch ? "touch." : layer == InputLayer::Gamepad ? "pad." : "";
    switch (kind) {
        case InputKind::Key: s += "key:"; break;
        case InputKind::MouseButton: s += "mouse:"; break;
        case InputKind::Button: s += "button:"; break;
        case InputKind::Axis: s += "axis:"; break;
    }
    return s + name;
}

}  // namespace engine
