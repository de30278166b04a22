// Per-engine input state: the three layers (engine input, touch controls,
// gamepad one), their sources, and the frame's edges. A Service, so every
// engine (and every test) starts with nothing held.
//
// Writes (from sources, on-screen controls, tests) go to a pending state at
// any time; the input phase of each frame (frameBegin) takes the pending state
// over as the frame's state and computes which controls went down and up since
// the last frame. A press and a release between two frames still read as one
// "went down" and one "went up" in the next frame.
//
// Inside a fixed step (physics ticks and contact callbacks) "went down" and
// "went up" mean the edges the physics has not seen yet: each edge is seen by
// the first fixed step after the frame that latched it, once, however many
// frames without a step come between (a fast frame rate has many). Held state
// and axes read the same in both phases.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input_control.h"
#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int32_t fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class CursorLockMode : uint8_t { None, Locked, Confined };

class InputSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::Input;
    InputSystem();
    ~InputSystem() override;

    /// The input of the current engine (a fallback state, with a log line, when no engine exists).
    static InputSystem& get();

    // --- sources ---------------------------------------------------------------
    ScriptedInput& script() { return script_; }
    /// A device source (the window), fed after the script every frame; null removes it.
    void setDevice(std::unique_ptr<InputSource> device);
    InputSource* device() const { return device_.get(); }

    // --- writing (takes effect at the next input phase) -----------------------
    void press(const InputControl& c);
    void release(const InputControl& c);
    void setAxis(const InputControl& c, float value);
    void setMousePosition(Vec3 p) { pendingMouse_ = p; }
    void beginTouch(int32_t fingerId, Vec2 position);
    void moveTouch(int32_t fingerId, Vec2 position);
    void endTouch(int32_t fingerId);
    void setGamepadConnected(bool on) { pendingPadConnected_ = on; }

    // --- recording writes (replays) ------------------------------------------------
    /// When set, every write above is also told to it as one line of text
    /// ("press touch.button:Run", "axis touch.axis:Vertical 0.5",
    /// "touch-begin 0 960 540"), which applyWrite() turns back into the write.
    std::function<void(const std::string& line)> onWrite;
    /// Makes the write a recorded line describes; false for a line that is not one.
    bool applyWrite(std::string_view line);

    // --- engine input: bindings ------------------------------------------------
    /// Defines (or redefines) a named button/axis of the engine input. Keys
    /// listed as positive read +1 and hold the button; negative ones read -1.
    /// The defaults define "Horizontal", "Vertical", "Mouse X", "Mouse Y",
    /// "Mouse ScrollWheel", "LeftTrigger", "RightTrigger", "DX", "DY",
    /// "Fire1", "Fire2", "Fire3", "Jump", "Submit", "Cancel" and "FlashLight".
    /// A key code that names no key is left out with a log line.
    void defineVirtual(std::string name, std::vector<KeyCode> positive = {}, std::vector<KeyCode> negative = {});
    bool hasVirtual(std::string_view name) const;

    // --- reading: engine input -------------------------------------------------
    bool key(KeyCode k) const { return keyState(k).held; }
    bool keyDown(KeyCode k) const { return wentDown(keyState(k)); }
    bool keyUp(KeyCode k) const { return wentUp(keyState(k)); }
    bool anyKey() const { return anyKey_; }
    bool anyKeyDown() const { return !keysDown_.empty(); }
    /// Keys and mouse buttons that went down this frame, in the order they were pressed.
    const std::vector<KeyCode>& keysDown() const { return keysDown_; }
    float axis(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    Vec3 mousePosition() const { return mouse_; }
    const std::vector<Touch>& touches() const { return touches_; }

    // --- reading: touch-controls layer -----------------------------------------
    bool touchButton(std::string_view name) const { return find(touchButtons_, name).held; }
    bool touchButtonDown(std::string_view name) const { return wentDown(find(touchButtons_, name)); }
    bool touchButtonUp(std::string_view name) const { return wentUp(find(touchButtons_, name)); }
    float touchAxis(std::string_view name) const;
    /// Keys by any of their names ("1", "alpha1", "Alpha1" are one key). The
    /// key "Fire1" is also held while the on-screen fire button (mouse 0) is:
    /// hold-to-fire weapons ask for it by that name.
    bool touchKey(std::string_view name) const {
        return touchKeyState(name).held || (name == "Fire1" && touchMouse_[0].held);
    }
    bool touchKeyDown(std::string_view name) const { return wentDown(touchKeyState(name)); }
    bool touchKeyUp(std::string_view name) const { return wentUp(touchKeyState(name)); }
    bool touchMouse(int b) const { return touchMouseState(b).held; }
    bool touchMouseDown(int b) const { return wentDown(touchMouseState(b)); }
    bool touchMouseUp(int b) const { return wentUp(touchMouseState(b)); }

    // --- gamepad one ---------------------------------------------------------
    bool padConnected() const { return padConnected_; }
    bool padButton(std::string_view name) const { return find(padButtons_, name).held; }
    bool padButtonDown(std::string_view name) const { return wentDown(find(padButtons_, name)); }
    bool padButtonUp(std::string_view name) const { return wentUp(find(padButtons_, name)); }
    float padAxis(std::string_view name) const;
    /// Motor speeds as the game asked for them (a device clamps them to its range).
    void setMotorSpeeds(float left, float right);
    float leftMotor() const { return leftMotor_; }
    float rightMotor() const { return rightMotor_; }

    // --- cursor ----------------------------------------------------------------
    CursorLockMode cursorLock = CursorLockMode::None;
    bool cursorVisible = true;

    void frameBegin() override;

    /// Logs `line` the first time `key` is reported to this engine's input (unknown names read every frame).
    void logOnce(std::string_view key, std::string_view line) const;

    /// Digital state of one control: pending (written) and the frame's (read).
    struct Digital {
        bool held = false, down = false, up = false;
        bool pendingHeld = false, pendingDown = false, pendingUp = false;
        // The fixed step that sees the last went-down and went-up (steps count from 1).
        int64_t downStep = 0, upStep = 0;
        void press() {
            if (!pendingHeld) pendingHeld = pendingDown = true;
        }
        void release() {
            if (pendingHeld) {
                pendingHeld = false;
                pendingUp = true;
            }
        }
        void latch(int64_t nextStep) {
            held = pendingHeld;
            down = pendingDown;
            up = pendingUp;
            if (down) downStep = nextStep;
            if (up) upStep = nextStep;
            pendingDown = pendingUp = false;
        }
    };
    struct Analog {
        float value = 0, pending = 0;
    };

private:
    struct Virtual {
        std::vector<KeyCode> positive, negative;
        Digital direct;
        Analog value;
        bool held = false, down = false, up = false;
        int64_t downStep = 0, upStep = 0;
    };
    struct TouchTrack {
        int32_t id;
        Vec2 position, last;
        bool began = false, ended = false, gone = false;
    };
    using DigitalMap = std::map<std::string, Digital, std::less<>>;
    using AnalogMap = std::map<std::string, Analog, std::less<>>;

    static const Digital& find(const DigitalMap& m, std::string_view name);
    /// The number of the fixed step running now, 0 outside one.
    static int64_t runningStep();
    /// The control's edge as the reader's phase sees it: this frame's, or the running fixed step's.
    template <class State>
    static bool wentDown(const State& s) {
        const int64_t step = runningStep();
        return step == 0 ? s.down : s.downStep == step;
    }
    template <class State>
    static bool wentUp(const State& s) {
        const int64_t step = runningStep();
        return step == 0 ? s.up : s.upStep == step;
    }
    const Digital& keyState(KeyCode k) const;
    const Digital& touchMouseState(int b) const;
    const Digital& touchKeyState(std::string_view name) const;
    const Virtual* virtualFor(std::string_view name, const char* what) const;
    void latch();
    void latchVirtuals(int64_t nextStep);
    void latchTouches();

    ScriptedInput script_;
    std::unique_ptr<InputSource> device_;

    std::array<Digital, kKeyCodeCount> keys_{};
    std::vector<KeyCode> pendingKeysDown_, keysDown_;
    bool anyKey_ = false;
    std::map<std::string, Virtual, std::less<>> virtuals_;
    Vec3 mouse_, pendingMouse_;
    std::vector<TouchTrack> tracks_;
    std::vector<Touch> touches_;

    DigitalMap touchButtons_, touchKeys_;
    AnalogMap touchAxes_;
    std::array<Digital, 3> touchMouse_{};

    DigitalMap padButtons_;
    AnalogMap padAxes_;
    bool padConnected_ = false, pendingPadConnected_ = false;
    float leftMotor_ = 0, rightMotor_ = 0;

    mutable std::map<std::string, bool, std::less<>> reported_;  // unknown names already logged
};

}  // namespace engine
