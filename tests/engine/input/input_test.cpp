/*
 * Scripts input changes and checks what the keyboard and mouse, touch and gamepad layers report
 * frame by frame. A test creates an Engine first, because the static readers and Input::script()
 * take no engine argument, then queues changes and runs frames. A queued change shows up in a
 * frame that begins after the call, not at the call itself. Readings are taken between frames, or
 * by probe behaviours that add up edges while the frame runs its tick or physics phase.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace {

using engine::Engine;
using engine::Gamepad;
using engine::Input;
using engine::InputAt;
using engine::KeyCode;
using engine::TouchInput;

// Counts rather than flags: the readers' true results are added as 1, so an edge reported in two
// frames shows as 2 and fails the test.
struct Edges {
    int down = 0, held = 0, up = 0;
};

// Reads one control's edges in the tick phase, as game code does.
template <class Read>
struct EdgeProbe : engine::Behaviour {
    Read read;
    Edges seen;
    explicit EdgeProbe(Read r) : read(r) {}
    void tick() override { read(seen); }
};

// Needs a live Engine, since the object is created in the global engine::world(). The returned
// probe belongs to that object, so read its counts before the engine goes away.
template <class Read>
EdgeProbe<Read>& probe(Read r) {
    return engine::world().create("probe").add<EdgeProbe<Read>>(r);
}

TEST(EngineInput, KeyHeldForThreeFramesGoesDownOnceAndUpOnce) {
    Engine e;
    auto& p = probe([](Edges& s) {
        s.down += Input::getKeyDown(KeyCode::L);
        s.held += Input::getKey("L");
        s.up += Input::getKeyUp(KeyCode::L);
    });
    auto& script = Input::script();
    script.press("key:L", InputAt::frame(2));
    // Held reads true in frames 2, 3 and 4, which gives the count of 3; frame 5 reports the up
    // edge and no longer counts as held.
    script.release(KeyCode::L, InputAt::frame(5));
    e.run(7, 0.02f);
    EXPECT_EQ(p.seen.down, 1);
    EXPECT_EQ(p.seen.held, 3);
    EXPECT_EQ(p.seen.up, 1);
}

TEST(EngineInput, TapBetweenFramesStillGoesDownAndUp) {
    Engine e;
    auto& p = probe([](Edges& s) {
        s.down += Input::getButtonDown("Jump");  // bound to Space
        s.held += Input::getButton("Jump");
        s.up += Input::getKeyUp(KeyCode::Space);
    });
    Input::script().tap(KeyCode::Space);
    e.run(3, 0.02f);
    EXPECT_EQ(p.seen.down, 1);
    // Press and release both land before the frame reads the key, so it is already up again. Code
    // that polls only the held state would miss such a tap; the two edges are what preserve it.
    EXPECT_EQ(p.seen.held, 0);
    EXPECT_EQ(p.seen.up, 1);
}

TEST(EngineInput, TimedChangesApplyInTheFirstFrameBeginningAtThatTime) {
    Engine e;
    Input::script().set("axis:Mouse ScrollWheel", -0.1f, InputAt::time(0.5));
    e.runFor(0.5f, 0.1f);  // frames begin at 0, 0.1 ... 0.4
    EXPECT_EQ(Input::getAxis("Mouse ScrollWheel"), 0);
    // This frame begins at 0.5, the time asked for. The one before began at 0.4 and only ended at
    // 0.5, which is not enough to apply the change.
    e.frame(0.1f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), -0.1f);
}

TEST(EngineInput, NamedAxesReadBoundKeysAndTriggersHoldButtons) {
    Engine e;
    auto& s = Input::script();
    s.press(KeyCode::D);
    s.press(KeyCode::S);
    s.press("mouse:0");
    // An axis value also answers button reads of the same name: 0.8 is enough for
    // getButton("RightTrigger") below to be true.
    s.set("axis:RightTrigger", 0.8f);
    e.frame(0.02f);
    EXPECT_EQ(Input::getAxis("Horizontal"), 1);
    EXPECT_EQ(Input::getAxisRaw("Vertical"), -1);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getButtonDown("Fire1"));
    EXPECT_TRUE(Input::getButton("RightTrigger"));
    // The trigger holds a button but is not listed as a key, so four scripted controls give three
    // entries.
    EXPECT_EQ(Input::keysDownThisFrame().size(), 3u);  // D, S, Mouse0
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing was released, so the keys stay held in this second frame while their down edges are
    // gone.
    e.frame(0.02f);
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
}

TEST(EngineInput, UnknownNamesLogOnceAndReadReleased) {
    Engine e;
    engine::LogCapture logs;
    e.frame(0.02f);
    EXPECT_FALSE(Input::getKey("NoSuchKey"));
    EXPECT_FALSE(Input::getKey("NoSuchKey"));
    EXPECT_EQ(Input::getAxis("Mouse Z"), 0);
    EXPECT_EQ(Input::getAxis("Mouse Z"), 0);
    EXPECT_FALSE(Input::getMouseButton(7));
    EXPECT_FALSE(TouchInput::getMouseButtonDown(-1));
    EXPECT_FALSE(Input::script().press("kee:L"));
    EXPECT_EQ(logs.count("input: no engine axis named 'Mouse Z'; it reads as 0"), 1);
    EXPECT_TRUE(logs.contains("no key named 'NoSuchKey'"));
    EXPECT_TRUE(logs.contains("'kee:L' names no control"));
    // Seven bad calls leave five lines: the repeated key and axis names add nothing the second
    // time, and the two mouse buttons and the misspelt control add one each.
    EXPECT_EQ(logs.lines().size(), 5u);
}

TEST(EngineInput, KeyCodesOutsideTheTableLogAndTouchNothing) {
    // A key code read back from stored settings may be anything; it must not
    // write past the key table.
    Engine e;
    engine::LogCapture logs;
    auto& in = e.service<engine::InputSystem>();
    // Starts at kKeyCodeCount itself, the first code past the end, to catch a bounds check that is
    // off by one.
    for (int code : {engine::kKeyCodeCount, engine::kKeyCodeCount + 40, 0xFFFF}) {
        const auto k = static_cast<KeyCode>(code);
        in.press(engine::InputControl::keyboard(k));
        // Puts the bad code in both key lists of a virtual control, so the button and axis reads
        // below have to cope with it as well as the direct key read.
        in.defineVirtual("Use", {k}, {k});
        e.frame(0.02f);
        EXPECT_FALSE(Input::getKey(k)) << code;
        EXPECT_FALSE(Input::anyKeyDown()) << code;
        EXPECT_FALSE(Input::getButton("Use")) << code;
        EXPECT_EQ(Input::getAxis("Use"), 0) << code;
        // Release is given the same bad code, since it must be turned away just as press is.
        in.release(engine::InputControl::keyboard(k));
        e.frame(0.02f);
    }
    EXPECT_TRUE(logs.contains("cannot press"));
    EXPECT_TRUE(logs.contains("\"Use\""));
}

// The prefix in the control's name picks the layer: "touch.button:Cancel" reaches TouchInput only,
// while the engine's own Cancel follows Escape.
TEST(Layers, TouchCancelAndEngineCancelAreDifferentControls) {
    Engine e;
    auto& s = Input::script();
    s.tap("touch.button:Cancel");
    e.frame(0.02f);
    EXPECT_TRUE(TouchInput::getButtonDown("Cancel"));
    EXPECT_FALSE(Input::getButtonDown("Cancel"));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));

    s.tap(KeyCode::Escape);
    e.frame(0.02f);
    EXPECT_TRUE(Input::getButtonDown("Cancel"));
    EXPECT_FALSE(TouchInput::getButtonDown("Cancel"));
    EXPECT_FALSE(TouchInput::getButton("Cancel"));
}

TEST(Layers, TouchMouseButtonsAndKeysAreNotTheEngines) {
    Engine e;
    auto& s = Input::script();
    s.press("touch.mouse:1");
    s.press("touch.key:1");
    s.set("touch.axis:RightTrigger", 1);
    // Tests the opposite direction: a key pressed on the engine's side must not show up in the
    // touch layer.
    s.press(KeyCode::R);
    e.frame(0.02f);
    EXPECT_TRUE(TouchInput::getMouseButton(1));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_TRUE(TouchInput::getKeyDown(KeyCode::Alpha1));  // "1" and Alpha1 are one key
    EXPECT_FALSE(Input::getKey(KeyCode::Alpha1));
    EXPECT_FALSE(TouchInput::getKey("R"));
    EXPECT_EQ(TouchInput::getAxis("RightTrigger"), 1);
    EXPECT_EQ(Input::getAxis("RightTrigger"), 0);
    EXPECT_EQ(Gamepad::getAxis("RightTrigger"), 0);
}

TEST(Layers, TouchKeysReadUnderEveryNameTheyAreWrittenUnder) {
    // Written as one spelling, read as another: all name the same key.
    struct Case { const char* written; const char* read; };
    for (Case c : {Case{"1", "1"}, Case{"1", "Alpha1"}, Case{"alpha1", "1"}, Case{"e", "E"}, Case{"E", "e"},
                   Case{"Fire1", "Fire1"}}) {
        // A new engine for each case, so a key still held under an earlier spelling cannot make a
        // later one pass.
        Engine e;
        TouchInput::setKey(c.written, true);
        e.frame(0.02f);
        EXPECT_TRUE(TouchInput::getKeyDown(c.read)) << c.written << " read as " << c.read;
        EXPECT_TRUE(TouchInput::getKey(c.read)) << c.written << " read as " << c.read;
        // The names swap roles here: the key is released by the name it was read under, and the up
        // edge is read by the name it was written under. For "1" and "Alpha1" this shows the two
        // are interchangeable both ways.
        TouchInput::setKey(c.read, false);
        e.frame(0.02f);
        EXPECT_TRUE(TouchInput::getKeyUp(c.written)) << c.read << " released, read as " << c.written;
    }
}

// Touch mouse button 0 doubles as the touch key Fire1. The alias stays inside the touch layer,
// even though the engine's Fire1 answers to its own mouse button 0.
TEST(Layers, TheOnScreenFireButtonHoldsTheTouchKeyFire1AndNoOtherKey) {
    Engine e;
    TouchInput::setMouseButton(0, true);
    e.frame(0.02f);
    EXPECT_TRUE(TouchInput::getKey("Fire1"));
    EXPECT_FALSE(TouchInput::getKey("Fire2"));
    EXPECT_FALSE(Input::getButton("Fire1"));  // the engine's own button stays the engine's
    TouchInput::setMouseButton(0, false);
    e.frame(0.02f);
    EXPECT_FALSE(TouchInput::getKey("Fire1"));
}

TEST(Layers, OnScreenControlsWriteForTheNextFrame) {
    Engine e;
    e.frame(0.02f);
    TouchInput::setButton("Reload", true);
    EXPECT_FALSE(TouchInput::getButton("Reload"));  // never in the middle of a frame
    e.frame(0.02f);
    EXPECT_TRUE(TouchInput::getButtonDown("Reload"));
    TouchInput::setButton("Reload", false);
    e.frame(0.02f);
    EXPECT_TRUE(TouchInput::getButtonUp("Reload"));
    EXPECT_FALSE(TouchInput::getButton("Reload"));
}

// Reads every layer's edges in the physics phase, where contact callbacks read them.
struct StepProbe : engine::Behaviour {
    Edges seen;
    void physicsTick() override {
        // One term for each control the test below taps, with Space read through its Jump binding.
        // A full round of taps therefore adds 6 to down and 6 to up.
        seen.down += Input::getKeyDown(KeyCode::Tab) + Input::getButtonDown("Jump") +
                     TouchInput::getButtonDown("Swap") + TouchInput::getKeyDown("E") +
                     TouchInput::getMouseButtonDown(0) + Gamepad::getButtonDown("A");
        seen.up += Input::getKeyUp(KeyCode::Tab) + Input::getButtonUp("Jump") + TouchInput::getButtonUp("Swap") +
                   TouchInput::getKeyUp("E") + TouchInput::getMouseButtonUp(0) + Gamepad::getButtonUp("A");
    }
};

// A tap lands in any frame; at a high frame rate most frames run no physics
// step, and at a low one a frame runs several. Each tap is seen by exactly
// one step, and the frame ticks still see it in its own frame.
TEST(Layers, EveryTapIsSeenOnceByThePhysicsStepsAtAnyFrameRate) {
    const char* controls[] = {"key:Tab", "key:Space", "touch.button:Swap", "touch.key:E", "touch.mouse:0", "pad.button:A"};
    constexpr int kTaps = 7;
    for (float fps : {30.0f, 50.0f, 60.0f, 120.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        Engine e;
        auto& inStep = e.world().create("step probe").add<StepProbe>();
        auto& inTick = probe([](Edges& s) { s.down += TouchInput::getButtonDown("Swap"); });
        // Taps fall on frames 2, 5, 8 and so on to 20. Even at 144 fps three frames last about
        // 20.8 ms, longer than a 20 ms physics step, so two taps of one control need not share a
        // step.
        for (int t = 0; t < kTaps; ++t)
            for (const char* c : controls) Input::script().tap(c, InputAt::frame(2 + 3 * t));
        // Runs 33 frames, which leaves a dozen after the last tap at frame 20. At high rates an
        // edge may wait several frames for its physics step, and stopping early would lose it.
        e.run(3 * kTaps + 12, 1.0f / fps);
        // 7 taps of 6 controls make 42. A smaller sum means a tap fell between steps, a larger one
        // that several steps of one frame saw the same edge.
        EXPECT_EQ(inStep.seen.down, kTaps * static_cast<int>(std::size(controls)));
        EXPECT_EQ(inStep.seen.up, kTaps * static_cast<int>(std::size(controls)));
        EXPECT_EQ(inTick.seen.down, kTaps);
    }
}

TEST(Gamepad, MotorSpeedsReadBackAsSet) {
    Engine e;
    EXPECT_FALSE(Gamepad::connected());
    // Set while no gamepad is connected: the speeds are stored and read back all the same.
    Gamepad::setMotorSpeeds(100, 30);
    EXPECT_EQ(Gamepad::leftMotor(), 100);
    EXPECT_EQ(Gamepad::rightMotor(), 30);
    Gamepad::resetHaptics();
    EXPECT_EQ(Gamepad::leftMotor(), 0);
    Input::script().setGamepadConnected(true);
    e.frame(0.02f);
    EXPECT_TRUE(Gamepad::connected());
}

TEST(Touches, BeginMoveAndEndShowAsPhases) {
    Engine e;
    using engine::TouchPhase;
    auto& s = Input::script();
    s.beginTouch(3, {10, 20});
    s.moveTouch(3, {15, 20}, InputAt::frame(2));
    s.endTouch(3, InputAt::frame(3));
    std::vector<TouchPhase> phases;
    // The fourth frame adds no phase, because an ended touch is dropped after the one frame that
    // reports it.
    for (int i = 0; i < 4; ++i) {
        e.frame(0.02f);
        for (const auto& t : Input::touches()) phases.push_back(t.phase);
    }
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));

    // A touch that begins and ends between two frames is seen both ways.
    s.beginTouch(4, {1, 1});
    // The end waits a frame so that Began is not lost: the touch is listed as Began, then as
    // Ended, and is gone in the third frame.
    s.endTouch(4);
    e.frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    e.frame(0.02f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    e.frame(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(ScriptedInput, ReleaseAllLetsGoOfEverythingTheScriptHolds) {
    Engine e;
    auto& s = Input::script();
    s.press(KeyCode::W);
    s.press("touch.button:Run");
    s.set("touch.axis:Vertical", 1);
    e.frame(0.02f);
    // Reaches across layers and works like ordinary releases: the key and the touch button still
    // give their up edges in the next frame, and the axis returns to 0.
    s.releaseAll();
    e.frame(0.02f);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::W));
    EXPECT_TRUE(TouchInput::getButtonUp("Run"));
    EXPECT_EQ(TouchInput::getAxis("Vertical"), 0);
}

// The inner block destroys the first engine with L still down, so a held key kept in static state
// would leak into the second.
TEST(ScriptedInput, EachEngineStartsWithNothingHeld) {
    {
        Engine e;
        Input::script().press(KeyCode::L);
        e.frame(0.02f);
        EXPECT_TRUE(Input::getKey(KeyCode::L));
    }
    Engine fresh;
    fresh.frame(0.02f);
    EXPECT_FALSE(Input::getKey(KeyCode::L));
}

}  // namespace
