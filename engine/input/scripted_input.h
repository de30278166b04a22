// Input driven by a script: tests, scenarios, bots and replays press and
// release controls, set axes, move the pointer and touch the screen, either
// for the next frame or for a given frame or moment.
//
//   auto& s = engine::Input::script();
//   s.press("key:L");                                  // down in the next frame
//   s.release("key:L", engine::InputAt::frame(4));     // up in frame 4
//   s.tap("touch.button:Cancel");                      // down and up in one frame
//   s.set("touch.axis:Horizontal", 1, engine::InputAt::time(2.5));
//
// Everything written takes effect in the input phase of the frame it is due
// in (never in the middle of a frame); changes due in the same frame apply in
// the order they were written. A moment in the past means the next frame.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_control.h"
#include "engine/input/input_source.h"

namespace engine {

/// When a scripted change is due: the next frame, frame number n (the frame
/// count as read during that frame), or the first frame beginning at or after
/// `seconds` of real time since start-up.
struct InputAt {
    enum class Kind : uint8_t { Next, Frame, Time };
    Kind kind = Kind::Next;
    int64_t frameNumber = 0;
    double seconds = 0;

    static InputAt next() { return {}; }
    static InputAt frame(int64_t n) { return {Kind::Frame, n, 0}; }
    static InputAt time(double realSeconds) { return {Kind::Time, 0, realSeconds}; }
};

class ScriptedInput : public InputSource {
public:
    // Controls by address. A text address that does not parse logs and is
    // ignored (false).
    void press(const InputControl& c, InputAt at = {});
    void release(const InputControl& c, InputAt at = {});
    /// Presses and releases in the same frame: one "went down" and one "went up", never held.
    void tap(const InputControl& c, InputAt at = {});
    /// Axis value; on a digital control any value but 0 holds it and 0 releases it.
    void set(const InputControl& c, float value, InputAt at = {});
    bool press(std::string_view control, InputAt at = {});
    bool release(std::string_view control, InputAt at = {});
    bool tap(std::string_view control, InputAt at = {});
    bool set(std::string_view control, float value, InputAt at = {});
    void press(KeyCode k, InputAt at = {}) { press(InputControl::keyboard(k), at); }
    void release(KeyCode k, InputAt at = {}) { release(InputControl::keyboard(k), at); }
    void tap(KeyCode k, InputAt at = {}) { tap(InputControl::keyboard(k), at); }

    // Pointer and touches of the engine input, in screen pixels (origin bottom left).
    void moveMouse(Vec3 position, InputAt at = {});
    void beginTouch(int32_t fingerId, Vec2 position, InputAt at = {});
    void moveTouch(int32_t fingerId, Vec2 position, InputAt at = {});
    void endTouch(int32_t fingerId, InputAt at = {});

    void setGamepadConnected(bool connected, InputAt at = {});

    /// Releases every control this script holds and zeroes its axes.
    void releaseAll(InputAt at = {});

    void feed(InputSystem& input, int64_t frame, double realTime) override;

private:
    enum class Op : uint8_t { Press, Release, Tap, Set, Mouse, TouchBegin, TouchMove, TouchEnd, Connect, ReleaseAll };
    struct Change {
        Op op;
        InputControl control;
        float value = 0;
        Vec3 position;
        int32_t finger = 0;
        InputAt at;
        uint64_t order = 0;
    };
    void schedule(Change c);
    void apply(InputSystem& input, const Change& c);

    // Equal keys keep the order they were written in (multimap inserts at the
    // end of an equal range).
    std::vector<Change> next_;
    std::multimap<int64_t, Change> byFrame_;
    std::multimap<double, Change> byTime_;
    uint64_t order_ = 0;
    std::vector<InputControl> held_;  // what this script holds, for releaseAll
};

}  // namespace engine
