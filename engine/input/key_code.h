// Keyboard keys and the three mouse buttons, with the names scenes, key
// bindings and scripts use for them ("L", "Escape", "Space", "LeftShift",
// "Alpha1", "Mouse0").
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Mouse0, Mouse1, Mouse2,
    Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

/// The key's name as bindings show it ("Q", "Space", "LeftShift", "Alpha1"); "None" for None.
std::string_view keyName(KeyCode key);
/// The key with that name. Accepts the names above in any letter case, plus
/// the digits "0".."9" for the number row; nothing for an unknown name.
std::optional<KeyCode> keyFromName(std::string_view name);
/// A key of the keyboard, not a mouse button nor None: what a key binding may take.
constexpr bool isKeyboardKey(KeyCode key) {
    return key != KeyCode::None && key < KeyCode::Mouse0;
}
/// Mouse0..Mouse2 for buttons 0..2; nothing otherwise.
std::optional<KeyCode> mouseKey(int button);

}  // namespace engine
