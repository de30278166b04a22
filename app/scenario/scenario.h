// The scenario language: a text file, one statement per line, `#` comments.
//
//   seed 3 | scene GameScene | seconds 90 | bot on | prefs memory | graphics-memory 2048 | frame-time 0.02
//                                   defaults that the command line overrides
//   at 12.5 tap touch.Cancel        at a runtime (frames × frame time, which
//                                   goes on while the game is paused)
//   always health >= 0              checked after every frame
//   every 0.4 from 5 to 60 tap touch.mouse.0
//                                   the action at 5, 5.4, ... up to 60 s of runtime
//   when shown.XPTutorial == true click ContinueKey
//                                   the action once, in the frame after the
//                                   check comes to hold (from not holding; a
//                                   `when` that never fires fails at the end)
//
// Actions: press|release|tap INPUT, click OBJECT, finger N down|move|tap X Y,
// finger N up, set WATCH VALUE, load SCENE, expect CHECK. INPUT: touch.NAME (the touch button and the touch key of that
// name), touch.mouse.N, key.NAME, mouse.N, pad.NAME, or an axis held at a
// value, `press axis.touch.NAME VALUE` / `press axis.NAME VALUE` (engine) /
// `press axis.pad.NAME VALUE`, back to 0 by `release`. CHECK: WATCH OP VALUE
// with OP one of == != < <= > >= and VALUE a number, true/false or a
// "quoted text".
//
// A finger is a touch of the screen, as a phone's: N its id, X Y a point of
// the 1920 x 1080 reference screen from its lower-left corner (x right, y
// up), which scales with the screen's width and height. Down puts it on the
// screen, move slides it there, up lifts it, tap is down and up at once.
// Fingers work the on-screen controls and press the menus' buttons; a run
// with one plays on a touch screen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_control.h"

namespace holdout {

struct Check {
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    std::string watch;
    Op op = Op::Eq;
    bool textValue = false;
    double number = 0;
    std::string text;
    int line = 0;
    std::string source;  // the check as written, for messages
};

struct Action {
    enum class Kind { Press, Release, Tap, Click, Finger, Set, Load, Expect };
    enum class FingerMove { Down, Move, Up, Tap };
    Kind kind = Kind::Expect;
    double at = 0;                              // runtime seconds
    std::vector<engine::InputControl> controls;  // Press, Release, Tap
    float value = 0;                            // Press of an axis
    int32_t finger = 0;                         // Finger: its id
    FingerMove fingerMove = FingerMove::Tap;    // Finger
    engine::Vec2 point;                         // Finger: on the 1920 x 1080 reference screen
    std::string target;                         // Click: object; Set: watch; Load: scene
    std::string text;                           // Set: the value as written
    Check check;                                // Expect
    Check condition;                            // a `when` statement's: what starts it
    int line = 0;
};

struct Scenario {
    struct Default {
        std::string name, value;
        int line = 0;
    };
    std::vector<Default> defaults;
    std::vector<Action> timeline;  // by time; equal times keep file order
    std::vector<Action> whens;     // each waits for its condition; in file order
    std::vector<Check> always;
    /// Every watch name a statement reads or sets, with its line, for checking before the run.
    std::vector<std::pair<std::string, int>> watchNames() const;
    /// Some action puts a finger on the screen.
    bool usesFingers() const;
};

/// Parses a scenario; on the first malformed line, nothing and "line N: why".
std::optional<Scenario> parseScenario(std::string_view text, std::string& error);

}  // namespace holdout
