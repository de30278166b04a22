// The on-screen touch controls: which finger drives which control, what each
// control writes to the touch layer, and that nothing stays held when a
// control goes away under its finger.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// A 1920 x 1080 reference canvas on a screen of the same size (one canvas
// unit a pixel unless a test changes the screen): the stick zone is the
// left half, the look pad the right half, a fire button (mouse 0, looks as
// it drags), a jump button and a reload button on the right.
struct Controls : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    TouchStick* stick = nullptr;
    TouchLookPad* look = nullptr;
    TouchButton *fire = nullptr, *jump = nullptr, *reload = nullptr;

    void SetUp() override {
        UiSystem::get().screenSize = {1920, 1080};
        auto& canvas = make("HUD");
        canvas.add<Canvas>();
        auto& scaler = canvas.add<CanvasScaler>();
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920, 1080};
        root = &make("TouchControls", &canvas.transform());
        root->add<RectTransform>().stretchToParent();
        stick = &area("MoveStick", 0, 0.5f).add<TouchStick>();
        stick->radius = 100;
        stick->deadZone = 0.2f;
        look = &area("LookPad", 0.5f, 1).add<TouchLookPad>();
        look->sensitivity = 0.1f;
        fire = &button("FireButton", {1600, 300});
        fire->mouse = 0;
        fire->look = look;
        jump = &button("JumpButton", {1800, 300});
        jump->button = "Jump";
        reload = &button("ReloadButton", {1800, 500});
        reload->button = "Reload";
        reload->key = std::string("R");  // assigned as a string: GCC 12 misreads a short literal here
    }
    GameObject& make(const char* name, Transform* parent = nullptr) { return engine.world().create(name, parent); }
    GameObject& area(const char* name, float from, float to) {
        auto& o = make(name, &root->transform());
        auto& r = o.add<RectTransform>();
        r.anchorMin = {from, 0};
        r.anchorMax = {to, 1};
        r.sizeDelta = {};
        return o;
    }
    // A 150-unit square button centred at `at` (from the lower-left corner).
    TouchButton& button(const char* name, Vec2 at) {
        auto& o = make(name, &root->transform());
        auto& r = o.add<RectTransform>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = at;
        r.sizeDelta = {150, 150};
        return o.add<TouchButton>();
    }
    // Touches written now are handed to the controls in the next frame, and
    // what the controls write shows in the frame after.
    void settle() { engine.run(2, 0.02f); }
    InputSystem& in() { return InputSystem::get(); }
};

TEST_F(Controls, AFingerKeepsTheControlItWentDownOnUntilItLifts) {
    in().beginTouch(3, {1600, 300});  // on fire
    settle();
    ASSERT_TRUE(TouchInput::getMouseButton(0));
    in().moveTouch(3, {1800, 300});  // slides onto jump
    settle();
    EXPECT_FALSE(TouchInput::getButton("Jump")) << "sliding onto another button presses nothing";
    EXPECT_TRUE(TouchInput::getMouseButton(0)) << "and keeps fire held";
    in().endTouch(3);
    settle();
    EXPECT_FALSE(TouchInput::getMouseButton(0));
    EXPECT_FALSE(TouchInput::getButton("Jump"));

    // The stick follows its thumb anywhere, even over the buttons on the right.
    in().beginTouch(4, {300, 500});
    settle();
    in().moveTouch(4, {1800, 500});
    settle();
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Horizontal"), 1);
    EXPECT_FALSE(TouchInput::getButton("Jump"));
    in().endTouch(4);
    settle();
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Horizontal"), 0) << "a lifted thumb leaves the stick centred";
}

TEST_F(Controls, AControlHiddenUnderItsFingerLetsGoAndStaysReleased) {
    in().beginTouch(1, {1600, 300});  // fire
    in().beginTouch(2, {300, 500});   // stick
    settle();
    in().moveTouch(2, {300, 600});
    settle();
    ASSERT_TRUE(TouchInput::getMouseButton(0));
    ASSERT_FLOAT_EQ(TouchInput::getAxis("Vertical"), 1);

    root->setActive(false);  // paused: the play screen and its controls hide
    settle();
    EXPECT_FALSE(TouchInput::getMouseButton(0));
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Vertical"), 0);

    // Back with the fingers still down: they drive nothing until they lift.
    root->setActive(true);
    in().moveTouch(1, {1610, 300});
    in().moveTouch(2, {300, 450});
    settle();
    EXPECT_FALSE(TouchInput::getMouseButton(0));
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Vertical"), 0);
    in().endTouch(1);
    in().endTouch(2);
    settle();
    in().beginTouch(1, {1600, 300});
    settle();
    EXPECT_TRUE(TouchInput::getMouseButton(0)) << "a new press takes the control again";
}

TEST_F(Controls, MoveLookAndFireWorkAtOnceAndFireLooksAsItDrags) {
    in().beginTouch(10, {300, 500});   // stick
    in().beginTouch(11, {1200, 700});  // look pad
    in().beginTouch(12, {1600, 300});  // fire
    in().beginTouch(13, {1800, 300});  // jump
    in().beginTouch(14, {1800, 500});  // reload: five at once
    settle();
    in().moveTouch(10, {300 + 100, 500});
    in().moveTouch(11, {1200 + 40, 700});
    in().moveTouch(12, {1600, 300 + 30});
    engine.run(1, 0.02f);  // handed out
    engine.run(1, 0.02f);  // shown
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Horizontal"), 1);
    EXPECT_TRUE(TouchInput::getMouseButton(0));
    EXPECT_TRUE(TouchInput::getKey("Fire1"));
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse X"), 4) << "40 units of look drag at 0.1";
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse Y"), 3) << "30 units of drag on the fire button";
    EXPECT_TRUE(TouchInput::getButton("Jump"));
    EXPECT_TRUE(TouchInput::getButton("Reload"));
    EXPECT_TRUE(TouchInput::getKey("R"));
    EXPECT_EQ(UiSystem::get().touchControlOf(10), stick);
    EXPECT_EQ(UiSystem::get().touchControlOf(12), fire);
}

TEST_F(Controls, TheLookPadGivesEachFramesDragScaledToTheCanvasNotAPosition) {
    UiSystem::get().screenSize = {3840, 2160};  // two pixels a canvas unit
    in().beginTouch(0, {3000, 1000});
    settle();
    in().moveTouch(0, {3000 + 200, 1000 - 60});
    engine.run(2, 0.02f);
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse X"), 10);
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse Y"), -3);
    engine.run(1, 0.02f);  // the finger stands still
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse Y"), 0);
}

TEST_F(Controls, TheStickHasADeadZoneAndFullDeflectionAtItsRadius) {
    struct Case {
        Vec2 offset;
        Vec2 value;
    };
    // Radius 100, dead zone 0.2: nothing up to 20 units, then a straight rise to 1 at 100.
    const Case cases[] = {{{15, 0}, {0, 0}},      {{0, -20}, {0, 0}},   {{60, 0}, {0.5f, 0}},
                          {{0, 100}, {0, 1}},     {{-400, 0}, {-1, 0}}, {{300, 400}, {0.6f, 0.8f}}};
    for (const Case& c : cases) {
        in().beginTouch(5, {500, 500});
        settle();
        in().moveTouch(5, Vec2{500, 500} + c.offset);
        settle();
        EXPECT_NEAR(TouchInput::getAxis("Horizontal"), c.value.x, 1e-5f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(TouchInput::getAxis("Vertical"), c.value.y, 1e-5f) << c.offset.x << "," << c.offset.y;
        in().endTouch(5);
        settle();
    }
}

TEST_F(Controls, AMenuDrawnOverTheControlsTakesTheFingerInstead) {
    make("EventSystem").add<EventSystem>();
    auto& menu = make("PauseCanvas");
    menu.add<Canvas>().sortingOrder = 10;
    auto& dim = make("Menu", &menu.transform());
    dim.add<RectTransform>().stretchToParent();
    dim.add<Image>();
    in().beginTouch(0, {1600, 300});
    settle();
    EXPECT_FALSE(TouchInput::getMouseButton(0));
    in().endTouch(0);
    menu.setActive(false);
    settle();
    in().beginTouch(0, {1600, 300});
    settle();
    EXPECT_TRUE(TouchInput::getMouseButton(0)) << "with the menu gone the finger reaches fire";
}

// A bot's hands: what it asks for arrives through fingers on the controls,
// including after the controls were hidden under them.
TEST_F(Controls, TheDriverPlaysTheControlsWithFingersOnly) {
    UiSystem::get().screenSize = {2400, 1080};  // a phone, not the reference screen
    TouchDriver hands;
    auto frame = [&](Vec2 move, Vec2 look, bool fire) {
        hands.move(move);
        hands.look(look);
        hands.holdMouse(0, fire);
        engine.run(1, 0.02f);
    };
    frame({0.5f, 0}, {2, 0}, true);  // fingers go down
    frame({0.5f, 0}, {2, 0}, true);  // and push, drag and hold
    frame({0.5f, 0}, {2, -1}, true);
    EXPECT_NEAR(TouchInput::getAxis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(TouchInput::getAxis("Mouse X"), 2, 1e-4f);
    EXPECT_TRUE(TouchInput::getMouseButton(0));
    EXPECT_EQ(UiSystem::get().touchControlOf(TouchDriver::kStickFinger), stick);

    root->setActive(false);
    frame({0.5f, 0}, {2, 0}, true);
    root->setActive(true);
    for (int i = 0; i < 4; ++i) frame({0.5f, 0}, {2, 0}, true);
    EXPECT_TRUE(TouchInput::getMouseButton(0)) << "the fire finger went down again once the controls came back";
    EXPECT_NEAR(TouchInput::getAxis("Horizontal"), 0.5f, 1e-4f);

    for (int i = 0; i < 2; ++i) frame({}, {}, false);
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(TouchInput::getAxis("Mouse X"), 0);
    EXPECT_FALSE(TouchInput::getMouseButton(0));
}

}  // namespace
