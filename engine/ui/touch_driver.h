// Plays the on-screen touch controls with fingers, as a player's thumbs
// would: each frame a caller (a bot, a test) says what it wants, and the
// driver puts fingers down on the controls' screen positions, moves them and
// lifts them. Nothing is written to the touch layer by name; what the game
// reads comes from the controls the fingers hold.
//
//   driver.move({0, 1});            // the stick pushed forward (past its dead zone)
//   driver.look({2, 0});            // this frame's look axes, dragged on the look pad
//   driver.holdMouse(0, true);      // a finger on the fire button
//   driver.tap(restartButton);      // a tap on any widget, through the event system
//
// Call before the engine's frame. A control that is not shown is not
// touched; a finger whose control went away is lifted when its hold ends.
// Taps reach buttons through the event system: the first makes the screen a
// touch screen (UiSystem::touchScreen).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class TouchControl;

class TouchDriver {
public:
    /// The stick deflected by `axes` (each -1..1); zero lifts the thumb.
    void move(Vec2 axes);
    /// A drag on the look pad that makes the look axes read `axes` this frame.
    void look(Vec2 axes);
    /// A finger on the button that holds touch button `name` / key `name` /
    /// emulated mouse button `index`, or lifted from it.
    void holdButton(std::string_view name, bool on);
    void holdKey(std::string_view name, bool on);
    void holdMouse(int32_t index, bool on);
    /// A finger down and up at once on the middle of `target` (any widget), or at a screen point.
    void tap(const GameObject& target);
    void tap(Vec2 screenPoint);
    /// Lifts every finger.
    void liftAll();

    // Finger ids: the stick's thumb, the look pad's (two, so one can go down
    // as the other lifts), taps, then one per held button.
    static constexpr int32_t kStickFinger = 1, kLookFinger = 2, kTapFinger = 4, kFirstButtonFinger = 5;

private:
    struct Held {
        Ref<TouchControl> control;
        int32_t finger = -1;
        int64_t since = 0;  // frame the finger went down
    };
    void hold(TouchControl* control, bool on);
    /// Lifts fingers whose control went away or let go under them (hidden while held).
    void liftStale();
    Ref<TouchControl> stick_, look_;
    Vec2 stickCentre_, lookAt_;
    bool stickDown_ = false, lookDown_ = false;
    int32_t lookFinger_ = kLookFinger;
    std::array<Held, 8> held_{};
};

}  // namespace engine
