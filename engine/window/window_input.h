// The window's input device: SDL's keyboard, mouse and game controller fed
// into the engine's three layers, the way a player at a desk expects the
// phone's on-screen controls to map:
//
//   engine input     every key and mouse button as itself, the pointer,
//                    "Mouse X" / "Mouse Y" / "Mouse ScrollWheel", the pad's
//                    triggers as "LeftTrigger" / "RightTrigger"
//   touch controls   WASD (and the arrows) → axes "Horizontal" / "Vertical",
//                    mouse motion → "Mouse X" / "Mouse Y", left button → fire
//                    (mouse 0), right → aim (mouse 1), G or the middle button
//                    → throw (mouse 2) and button "Grenade", Esc → "Cancel",
//                    Shift → "Run", Space → "Jump", the wheel → axis
//                    "Mouse ScrollWheel", every key also as a touch key
//                    ("E", "R", "1".."4")
//   gamepad one      buttons and axes by SDL's names, left stick → move,
//                    right stick → look, right trigger → fire, left → aim;
//                    the game's motor speeds drive the pad's rumble
//
// In phone mode (`touchScreen`) the screen is a touch screen instead: SDL's
// finger events, and the left mouse button as one more finger, are the
// engine's touches, which drive the on-screen controls; the keyboard, mouse
// motion and wheel no longer write the touch controls' axes or mouse
// buttons, which are the on-screen controls' own then.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>

#include "engine/input/input_source.h"

namespace engine::window {

class WindowInput : public InputSource {
public:
    explicit WindowInput(bool touchScreen = false);
    ~WindowInput() override;

    /// The finger id the mouse plays as in phone mode.
    static constexpr int32_t kMouseFinger = 1 << 20;

    void feed(InputSystem& input, int64_t frame, double realTime) override;

    bool quitRequested() const { return quit_; }
    /// F1 went down since the inspector last asked.
    bool takeInspectorToggle() {
        const bool t = inspectorToggle_;
        inspectorToggle_ = false;
        return t;
    }
    /// Events go to the inspector first while it is open; it says which it used.
    using EventFilter = bool (*)(const SDL_Event&, void* user);
    void setEventFilter(EventFilter f, void* user) {
        filter_ = f;
        filterUser_ = user;
    }
    /// Mouse look while the game runs (the pointer is free in menus).
    void setLookCaptured(bool on);

private:
    void key(InputSystem& in, SDL_Keycode sym, SDL_Scancode code, bool down);
    void finger(InputSystem& in, const SDL_TouchFingerEvent& e);
    void mouseFinger(InputSystem& in, uint32_t type, float x, float y);
    void releaseAll(InputSystem& in);
    void openPad();

    SDL_GameController* pad_ = nullptr;
    std::array<bool, SDL_NUM_SCANCODES> held_{};
    uint32_t buttons_ = 0;  // mouse buttons 0..2 held, by bit
    float mouseDx_ = 0, mouseDy_ = 0, wheel_ = 0;
    bool quit_ = false, inspectorToggle_ = false, captured_ = false;
    bool touchScreen_ = false, mouseDown_ = false;
    float rumbleLeft_ = -1, rumbleRight_ = -1;
    uint32_t rumbleRenewed_ = 0;
    EventFilter filter_ = nullptr;
    void* filterUser_ = nullptr;
};

}  // namespace engine::window
