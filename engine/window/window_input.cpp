/*
 * Turns SDL events and game controller state into the engine's input controls once per feed().
 * Events are drained first and update the held keys, the mouse buttons and the motion sums; the
 * axes are then worked out from that state together with the pad's sticks and triggers. Several
 * sources can drive one touch control, so the pad section combines its state with the held keys
 * and buttons before writing. In touch-screen mode, fingers and the left mouse button become
 * touches, and the movement and look axes of the touch controls are left alone.
 */
#include "engine/window/window_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/ui/ui_system.h"

namespace engine::window {
namespace {

// Mouse counts to look-axis units: a flick across a third of the screen turns about 90°.
constexpr float kMouseScale = 0.1f;
// A share of full deflection: stick values between -0.15 and 0.15 count as rest.
constexpr float kStickDeadZone = 0.15f;
constexpr float kStickLook = 3.0f;  // look-axis units at a full stick
// How long each rumble request lasts; feed() renews a running one after half of this, so it does
// not lapse between requests.
constexpr uint32_t kRumbleRefreshMs = 1000;

// Maps by the symbol the keyboard layout gives, not by the key's position. The range lines rely on
// KeyCode listing letters, digits, function keys and keypad digits consecutively: SDLK_c is two
// past SDLK_a, so it becomes A + 2. A key with no counterpart gives nullopt.
std::optional<KeyCode> toKey(SDL_Keycode sym) {
    using K = KeyCode;
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<K>(static_cast<int>(K::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<K>(static_cast<int>(K::Alpha0) + (sym - SDLK_0));
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<K>(static_cast<int>(K::F1) + (sym - SDLK_F1));
    // SDL places keypad 0 after keypad 9, so it falls outside this range and has its own case
    // below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<K>(static_cast<int>(K::Keypad1) + (sym - SDLK_KP_1));
    switch (sym) {
        case SDLK_KP_0: return K::Keypad0;
        case SDLK_KP_ENTER: return K::KeypadEnter;
        case SDLK_SPACE: return K::Space;
        case SDLK_RETURN: return K::Return;
        case SDLK_ESCAPE: return K::Escape;
        case SDLK_TAB: return K::Tab;
        case SDLK_BACKSPACE: return K::Backspace;
        case SDLK_DELETE: return K::Delete;
        case SDLK_INSERT: return K::Insert;
        case SDLK_HOME: return K::Home;
        case SDLK_END: return K::End;
        case SDLK_PAGEUP: return K::PageUp;
        case SDLK_PAGEDOWN: return K::PageDown;
        case SDLK_UP: return K::UpArrow;
        case SDLK_DOWN: return K::DownArrow;
        case SDLK_LEFT: return K::LeftArrow;
        case SDLK_RIGHT: return K::RightArrow;
        case SDLK_LSHIFT: return K::LeftShift;
        case SDLK_RSHIFT: return K::RightShift;
        case SDLK_LCTRL: return K::LeftControl;
        case SDLK_RCTRL: return K::RightControl;
        case SDLK_LALT: return K::LeftAlt;
        case SDLK_RALT: return K::RightAlt;
        case SDLK_MINUS: return K::Minus;
        case SDLK_EQUALS: return K::Equals;
        case SDLK_COMMA: return K::Comma;
        case SDLK_PERIOD: return K::Period;
        case SDLK_SLASH: return K::Slash;
        case SDLK_SEMICOLON: return K::Semicolon;
        case SDLK_QUOTE: return K::Quote;
        case SDLK_LEFTBRACKET: return K::LeftBracket;
        case SDLK_RIGHTBRACKET: return K::RightBracket;
        case SDLK_BACKSLASH: return K::Backslash;
        case SDLK_BACKQUOTE: return K::BackQuote;
        default: return std::nullopt;
    }
}

void hold(InputSystem& in, const InputControl& c, bool down) { down ? in.press(c) : in.release(c); }

float deadZone(float v) { return std::abs(v) < kStickDeadZone ? 0 : v; }

}  // namespace

// Picks up a pad that is already plugged in. SDL's game controller subsystem must be running by
// now, as Window::open() ensures.
WindowInput::WindowInput(bool touchScreen) : touchScreen_(touchScreen) { openPad(); }

WindowInput::~WindowInput() {
    if (pad_) SDL_GameControllerClose(pad_);
}

// Takes the first controller that opens and keeps it; while one is in use, further ones are
// ignored.
void WindowInput::openPad() {
    if (pad_) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) {
            log(std::string("window: gamepad \"") + SDL_GameControllerName(pad_) + "\" connected");
            return;
        }
}

void WindowInput::setLookCaptured(bool on) {
    // The window calls this each frame, so SDL is told only when the state changes.
    if (on == captured_) return;
    captured_ = on;
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

// Uses both names of a key: `sym`, which follows the layout, picks the KeyCode, while `code`, the
// physical position, picks the on-screen button it stands for. Space, for instance, presses the
// keyboard key, the touch key and the "Jump" button in one call.
void WindowInput::key(InputSystem& in, SDL_Keycode sym, SDL_Scancode code, bool down) {
    // Recorded before the mapping below can return, so keys without a KeyCode are tracked too.
    if (code >= 0 && code < SDL_NUM_SCANCODES) held_[code] = down;
    // Stays set until takeInspectorToggle() reads it, so a press is not lost between feeds. F1
    // still goes on to the game as a key.
    if (sym == SDLK_F1 && down) inspectorToggle_ = true;
    const std::optional<KeyCode> k = toKey(sym);
    if (!k) return;
    hold(in, InputControl::keyboard(*k), down);
    hold(in, InputControl::touchKey(*k), down);
    switch (code) {
        case SDL_SCANCODE_ESCAPE: hold(in, InputControl::touchButton("Cancel"), down); break;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: hold(in, InputControl::touchButton("Run"), down); break;
        case SDL_SCANCODE_SPACE: hold(in, InputControl::touchButton("Jump"), down); break;
        case SDL_SCANCODE_R: hold(in, InputControl::touchButton("Reload"), down); break;
        case SDL_SCANCODE_F: hold(in, InputControl::touchButton("Swap"), down); break;
        case SDL_SCANCODE_G:
            hold(in, InputControl::touchButton("Grenade"), down);
            hold(in, InputControl::touchMouse(2), down);
            break;
        default: break;
    }
}

// SDL gives a finger's place in shares of the window, y downwards; the
// engine's touches are in pixels from the lower left.
void WindowInput::finger(InputSystem& in, const SDL_TouchFingerEvent& e) {
    const Vec2 size = UiSystem::get().screenSize;
    // SDL's shares run from the top left. On a 1280x720 screen a finger at (0.25, 0.25) lands at
    // (320, 540).
    const Vec2 p{e.x * size.x, (1 - e.y) * size.y};
    // The mask keeps 20 bits, at most 1048575, one less than kMouseFinger.
    const auto id = static_cast<int32_t>(e.fingerId & 0xFFFFF);  // below the mouse's id
    if (e.type == SDL_FINGERDOWN) in.beginTouch(id, p);
    else if (e.type == SDL_FINGERMOTION) in.moveTouch(id, p);
    else in.endTouch(id);
}

// Plays the left button as a finger: motion counts only between press and release, and a release
// without a press is dropped, so the engine sees each mouse touch begin before it moves or ends.
void WindowInput::mouseFinger(InputSystem& in, uint32_t type, float x, float y) {
    const Vec2 p{x, UiSystem::get().screenSize.y - y};
    if (type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        mouseDown_ = true;
        in.beginTouch(kMouseFinger, p);
    } else if (type == SDL_MOUSEMOTION && mouseDown_) {
        in.moveTouch(kMouseFinger, p);
    } else if (type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        in.endTouch(kMouseFinger);
    }
}

void WindowInput::releaseAll(InputSystem& in) {
    // Goes through key() so that whatever the key pressed, touch keys and on-screen buttons
    // included, is let go along with its held_ entry.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (held_[code]) key(in, SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(code)), static_cast<SDL_Scancode>(code), false);
    for (int b = 0; b < 3; ++b) {
        in.release(InputControl::mouse(b));
        in.release(InputControl::touchMouse(b));
    }
    buttons_ = 0;
}

// Works in a fixed order: events first, then the screen size, then the axes, which need the key,
// button and motion state the events leave behind.
void WindowInput::feed(InputSystem& in, int64_t, double) {
    // Motion and wheel are amounts per feed; without this reset the view would keep turning after
    // the mouse stops.
    mouseDx_ = mouseDy_ = wheel_ = 0;
    int width = 0, height = 0;
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &width, &height);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Noted before the filter runs, so the filter cannot swallow a request to close.
        if (e.type == SDL_QUIT) quit_ = true;
        if (filter_ && filter_(e, filterUser_)) continue;
        switch (e.type) {
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key gives one press.
                if (!e.key.repeat) key(in, e.key.keysym.sym, e.key.keysym.scancode, true);
                break;
            case SDL_KEYUP: key(in, e.key.keysym.sym, e.key.keysym.scancode, false); break;
            case SDL_WINDOWEVENT:
                // Keys let go while another window had the focus never report their release.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll(in);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                if (touchScreen_) finger(in, e.tfinger);
                break;
            case SDL_MOUSEMOTION:
                if (touchScreen_) {
                    // SDL also reports each finger as the mouse; the finger events above already have it.
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        mouseFinger(in, e.type, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    break;
                }
                // Several motion events can arrive in one feed, so their steps are added up.
                mouseDx_ += static_cast<float>(e.motion.xrel);
                mouseDy_ -= static_cast<float>(e.motion.yrel);  // screen y grows downwards
                in.setMousePosition({static_cast<float>(e.motion.x), static_cast<float>(height - e.motion.y), 0});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                // SDL numbers the middle button before the right one; the engine's order is left
                // 0, right 1, middle 2.
                const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                              : e.button.button == SDL_BUTTON_MIDDLE                                     ? 2
                                                                                                        : -1;
                // Side buttons have no counterpart here and are ignored.
                if (b < 0) break;
                if (touchScreen_) {
                    if (b == 0 && e.button.which != SDL_TOUCH_MOUSEID)
                        mouseFinger(in, e.type, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    break;
                }
                in.setMousePosition({static_cast<float>(e.button.x), static_cast<float>(height - e.button.y), 0});
                hold(in, InputControl::mouse(b), down);
                hold(in, InputControl::touchMouse(b), down);
                // Bit b stands for button b: left and right held together give 3. The pad section
                // reads these bits to keep a held button from being released by an idle trigger.
                buttons_ = down ? buttons_ | (1u << b) : buttons_ & ~(1u << b);
                break;
            }
            case SDL_MOUSEWHEEL: wheel_ += static_cast<float>(e.wheel.y); break;
            case SDL_CONTROLLERDEVICEADDED: openPad(); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // The event may be about another controller, so ours is closed only if it is
                // really detached.
                if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
                    SDL_GameControllerClose(pad_);
                    pad_ = nullptr;
                    log("window: gamepad disconnected");
                }
                break;
            default: break;
        }
    }
    // With no current GL window or a zero-sized drawable, the last good size stays.
    if (width > 0 && height > 0) {
        // The UI lays out on the window as it is now.
        UiSystem::get().screenSize = {static_cast<float>(width), static_cast<float>(height)};
    }

    // Keys held make the touch sticks, as the on-screen stick would.
    // Held keys as the events told them (a focus loss reports the releases too).
    const auto& ks = held_;
    // Opposite keys cancel: D alone gives 1, A alone -1, both together 0.
    float h = static_cast<float>((ks[SDL_SCANCODE_D] || ks[SDL_SCANCODE_RIGHT]) - (ks[SDL_SCANCODE_A] || ks[SDL_SCANCODE_LEFT]));
    float v = static_cast<float>((ks[SDL_SCANCODE_W] || ks[SDL_SCANCODE_UP]) - (ks[SDL_SCANCODE_S] || ks[SDL_SCANCODE_DOWN]));
    // Mouse motion turns the view only while captured; with the pointer free it still reaches the
    // engine's own mouse axes at the end.
    float lookX = captured_ ? mouseDx_ * kMouseScale : 0, lookY = captured_ ? mouseDy_ * kMouseScale : 0;

    in.setGamepadConnected(pad_ != nullptr);
    if (pad_) {
        // SDL's range is -32768 to 32767, so full deflection comes out as about -1 to 1.
        auto axis = [&](SDL_GameControllerAxis a) { return static_cast<float>(SDL_GameControllerGetAxis(pad_, a)) / 32767.0f; };
        // SDL reports a stick pushed down as positive, while the game's axes grow upwards, hence
        // the sign change on y.
        const float lx = deadZone(axis(SDL_CONTROLLER_AXIS_LEFTX)), ly = -deadZone(axis(SDL_CONTROLLER_AXIS_LEFTY));
        const float rx = deadZone(axis(SDL_CONTROLLER_AXIS_RIGHTX)), ry = -deadZone(axis(SDL_CONTROLLER_AXIS_RIGHTY));
        const float lt = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        const float rt = std::max(0.0f, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        // Keys win over the stick on each axis; the stick counts where no key is held or opposite
        // keys cancel.
        if (h == 0) h = lx;
        if (v == 0) v = ly;
        // The stick adds to the mouse. A full stick gives 3 units per feed, as much as 30 mouse
        // counts.
        lookX += rx * kStickLook;
        lookY += ry * kStickLook;
        in.setAxis(InputControl::padAxis("LeftStickX"), lx);
        in.setAxis(InputControl::padAxis("LeftStickY"), ly);
        in.setAxis(InputControl::padAxis("RightStickX"), rx);
        in.setAxis(InputControl::padAxis("RightStickY"), ry);
        in.setAxis(InputControl::padAxis("LeftTrigger"), lt);
        in.setAxis(InputControl::padAxis("RightTrigger"), rt);
        in.setAxis(InputControl::axis("LeftTrigger"), lt);
        in.setAxis(InputControl::axis("RightTrigger"), rt);
        in.setAxis(InputControl::touchAxis("RightTrigger"), rt);
        if (!touchScreen_) {  // on a touch screen the on-screen fire and aim hold them
            // This runs on each feed, so the mouse bit must be included: with the trigger alone,
            // an idle pad would release fire while the left button is held. The trigger counts
            // past half its travel.
            hold(in, InputControl::touchMouse(0), rt > 0.5f || (buttons_ & 1u));
            hold(in, InputControl::touchMouse(1), lt > 0.5f || (buttons_ & 2u));
        }
        static const std::pair<SDL_GameControllerButton, const char*> kButtons[] = {
            {SDL_CONTROLLER_BUTTON_A, "A"}, {SDL_CONTROLLER_BUTTON_B, "B"}, {SDL_CONTROLLER_BUTTON_X, "X"},
            {SDL_CONTROLLER_BUTTON_Y, "Y"}, {SDL_CONTROLLER_BUTTON_BACK, "Back"}, {SDL_CONTROLLER_BUTTON_START, "Start"},
            {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShoulder"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "RightShoulder"},
            {SDL_CONTROLLER_BUTTON_LEFTSTICK, "LeftStick"}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "RightStick"},
            {SDL_CONTROLLER_BUTTON_DPAD_UP, "DpadUp"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "DpadDown"},
            {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "DpadLeft"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "DpadRight"}};
        // Written on each feed whether or not the button changed, so no controller button events
        // are needed.
        for (auto [b, name] : kButtons) hold(in, InputControl::padButton(name), SDL_GameControllerGetButton(pad_, b));
        // The pad's face buttons stand in for the on-screen ones.
        hold(in, InputControl::touchButton("Jump"), ks[SDL_SCANCODE_SPACE] || SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A));
        hold(in, InputControl::touchButton("Cancel"), ks[SDL_SCANCODE_ESCAPE] || SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_START));
        // Key and pad are combined for the same reason as the triggers: the pad's idle state would
        // otherwise undo a key that is still down.
        const bool reload = ks[SDL_SCANCODE_R] || SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_X);
        hold(in, InputControl::touchKey("R"), reload);
        hold(in, InputControl::touchButton("Reload"), reload);
        hold(in, InputControl::touchButton("Swap"), ks[SDL_SCANCODE_F] || SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_Y));

        // Rumble follows the game's motor speeds; SDL wants it renewed before it runs out.
        const float l = std::clamp(in.leftMotor(), 0.0f, 1.0f), r = std::clamp(in.rightMotor(), 0.0f, 1.0f);
        const uint32_t now = SDL_GetTicks();
        // Sent when a speed changes, or once more than 500 ms have passed while a motor runs. The
        // stored speeds start at -1, which no clamped value equals, so the first pass sends too.
        // The unsigned difference stays right when the tick counter wraps.
        if (l != rumbleLeft_ || r != rumbleRight_ || ((l > 0 || r > 0) && now - rumbleRenewed_ > kRumbleRefreshMs / 2)) {
            SDL_GameControllerRumble(pad_, static_cast<Uint16>(l * 0xFFFF), static_cast<Uint16>(r * 0xFFFF), kRumbleRefreshMs);
            rumbleLeft_ = l;
            rumbleRight_ = r;
            rumbleRenewed_ = now;
        }
    }
    // On a touch screen these axes belong to the on-screen controls, and writing them here would
    // overwrite a finger's input.
    if (!touchScreen_) {
        in.setAxis(InputControl::touchAxis("Horizontal"), h);
        in.setAxis(InputControl::touchAxis("Vertical"), v);
        in.setAxis(InputControl::touchAxis("Mouse X"), lookX);
        in.setAxis(InputControl::touchAxis("Mouse Y"), lookY);
        in.setAxis(InputControl::touchAxis("Mouse ScrollWheel"), wheel_);
    }
    // The engine's own axes are written in both modes, captured or not: 25 counts to the right
    // give 2.5.
    in.setAxis(InputControl::axis("Mouse X"), mouseDx_ * kMouseScale);
    in.setAxis(InputControl::axis("Mouse Y"), mouseDy_ * kMouseScale);
    in.setAxis(InputControl::axis("Mouse ScrollWheel"), wheel_);
}

}  // namespace engine::window
