/*
 * Maps key codes to their names and back through one table indexed by the enum's numeric value.
 * Lookup by code indexes it directly; lookup by name scans it, ignoring letter case. Digits and
 * mouse buttons skip the table and are computed as offsets from the first code of their run.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Entry i names the code with value i, so a key added to the enum needs its name at the same
// position here.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash",
    "BackQuote",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
// A missing name leaves the last entry empty and fails here; two swapped names would still pass.
static_assert(kNames.back() == "Mouse2", "key name table out of step with KeyCode");

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view keyName(KeyCode key) {
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : "None";
}

std::optional<KeyCode> keyFromName(std::string_view name) {
    // Relies on the number row being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // Starts at 1, so "None" is reported as unknown.
    for (size_t i = 1; i < kNames.size(); ++i)
        if (sameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::optional<KeyCode> mouseKey(int button) {
    if (button < 0 || button > 2) return std::nullopt;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace engine
