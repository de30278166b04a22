// Keyboard and mouse as a player at a desk expects them to stand in for the
// phone's on-screen controls, fed through SDL's event queue into the three
// input layers the game reads.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "engine/ui/ui_system.h"
#include "engine/window/window_input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchInput;

// Each test pushes SDL events by hand, runs one engine frame so the device can turn them into
// input state, then reads that state through TouchInput and Input. The engine is a member, so it
// exists before SetUp and outlives TearDown.
class WindowInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the event subsystem is started, so no display is needed. A failure here is fatal:
        // gtest then skips the test body but still calls TearDown.
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        auto d = std::make_unique<engine::window::WindowInput>();
        // The raw pointer has to be taken before the move, because afterwards the input system
        // owns the device and d is empty.
        device = d.get();
        engine::InputSystem::get().setDevice(std::move(d));
    }
    void TearDown() override {
        // The device is taken out while SDL is still up, and the raw pointer kept by the fixture
        // must not be used after this.
        engine::InputSystem::get().setDevice(nullptr);
        SDL_Quit();
    }
    // Without a video driver SDL has no keymap: the test gives the key and its place.
    void key(SDL_Keycode sym, SDL_Scancode code, bool down) {
        // Zeroed, so every field the test does not set reads as 0. SDL copies the event into its
        // queue, so a local is enough.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
    void mouseButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        SDL_PushEvent(&e);
    }
    void frame() { eng.frame(1.0f / 60); }

    engine::Engine eng;
    // Not owned. Null until SetUp has installed the device; used to reach switches that the input
    // layers do not offer, such as the look capture.
    engine::window::WindowInput* device = nullptr;
};

TEST_F(WindowInputTest, KeysPressTheOnScreenControlsAPlayerWouldReachFor) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode code;
        const char* what;
        // Called after the single frame that follows the press, with the key still down, so it can
        // ask for "went down" states as well as held ones.
        std::function<bool()> held;
    };
    const Case cases[] = {
        {SDLK_w, SDL_SCANCODE_W, "W walks forward", [] { return TouchInput::getAxis("Vertical") == 1; }},
        {SDLK_s, SDL_SCANCODE_S, "S walks back", [] { return TouchInput::getAxis("Vertical") == -1; }},
        {SDLK_d, SDL_SCANCODE_D, "D strafes right", [] { return TouchInput::getAxis("Horizontal") == 1; }},
        {SDLK_a, SDL_SCANCODE_A, "A strafes left, in both layers", [] { return TouchInput::getAxis("Horizontal") == -1 && Input::getAxis("Horizontal") == -1; }},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "Esc is the Cancel button", [] { return TouchInput::getButtonDown("Cancel") && Input::getButtonDown("Cancel"); }},
        {SDLK_r, SDL_SCANCODE_R, "R reloads, the arms and the belt-fed emitter alike", [] { return TouchInput::getButtonDown("Reload") && TouchInput::getKeyDown("R"); }},
        {SDLK_f, SDL_SCANCODE_F, "F takes the weapon on the ground", [] { return TouchInput::getButtonDown("Swap"); }},
        {SDLK_e, SDL_SCANCODE_E, "E uses", [] { return TouchInput::getKeyDown("E"); }},
        {SDLK_2, SDL_SCANCODE_2, "2 picks the second slot", [] { return TouchInput::getKeyDown("2") && Input::getKeyDown(KeyCode::Alpha2); }},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, "Shift runs", [] { return TouchInput::getButton("Run"); }},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space jumps", [] { return TouchInput::getButtonDown("Jump") && Input::getKeyDown(KeyCode::Space); }},
        {SDLK_g, SDL_SCANCODE_G, "G throws", [] { return TouchInput::getMouseButtonDown(2) && TouchInput::getButtonDown("Grenade"); }},
        {SDLK_l, SDL_SCANCODE_L, "L reaches the engine's keys for the debug reset", [] { return Input::getKeyDown(KeyCode::L); }},
    };
    // All cases share one engine and device, so each key is released and a frame run before the
    // next; a key left down would leak into the following case.
    for (const Case& c : cases) {
        key(c.key, c.code, true);
        frame();
        EXPECT_TRUE(c.held()) << c.what;
        key(c.key, c.code, false);
        frame();
        // Checked after every key, not just the walking ones, so an axis stuck by any binding
        // shows up under that key's name.
        EXPECT_EQ(TouchInput::getAxis("Horizontal"), 0) << c.what << ": released, the stick is centred";
        EXPECT_EQ(TouchInput::getAxis("Vertical"), 0) << c.what;
        EXPECT_FALSE(TouchInput::getButton("Run")) << c.what;
    }
}

TEST_F(WindowInputTest, MouseButtonsFireAndAimAndTheWheelScrolls) {
    mouseButton(SDL_BUTTON_LEFT, true);
    frame();
    EXPECT_TRUE(TouchInput::getMouseButton(0)) << "left fires";
    EXPECT_TRUE(Input::getMouseButton(0)) << "and presses UI under the pointer";
    // The release and the new press are queued together, so one frame has to handle both events
    // and keep the two buttons apart.
    mouseButton(SDL_BUTTON_LEFT, false);
    mouseButton(SDL_BUTTON_RIGHT, true);
    frame();
    EXPECT_FALSE(TouchInput::getMouseButton(0));
    EXPECT_TRUE(TouchInput::getMouseButton(1)) << "right aims";
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    SDL_PushEvent(&wheel);
    frame();
    // Only the sign is checked, so the scroll scale can change without breaking the test.
    EXPECT_GT(TouchInput::getAxis("Mouse ScrollWheel"), 0);
    EXPECT_GT(Input::getAxis("Mouse ScrollWheel"), 0);
}

TEST_F(WindowInputTest, MouseMotionLooksOnlyWhileTheLookIsCaptured) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 40;
    // SDL counts y downwards, so -20 is a move up, and the look axis must come out positive: the
    // sign is flipped on the way.
    move.motion.yrel = -20;
    SDL_PushEvent(&move);
    frame();
    EXPECT_EQ(TouchInput::getAxis("Mouse X"), 0) << "a free pointer (menus) does not turn the view";
    // The first motion was already used up by the frame above, so what turns the view next is only
    // the event pushed after this.
    device->setLookCaptured(true);
    SDL_PushEvent(&move);
    frame();
    EXPECT_GT(TouchInput::getAxis("Mouse X"), 0) << "right turns right";
    EXPECT_GT(TouchInput::getAxis("Mouse Y"), 0) << "up looks up";
    // Motion counts for one frame only: with nothing new in the queue the axis must drop back to
    // 0, or the view would keep turning.
    frame();
    EXPECT_EQ(TouchInput::getAxis("Mouse X"), 0) << "no motion, no turn";
}

// Phone mode: SDL's fingers (in shares of the window, y down) and the mouse
// are the engine's touches in pixels from the lower left, and the keyboard
// and mouse no longer write the touch controls' axes or fire.
TEST(WindowInputPhone, FingersAndTheMouseAreTouchesAndTheDeskNoLongerFires) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::Engine eng;
    // The size that finger shares are scaled by and y is flipped against. The finger at (0.25,
    // 0.2) becomes 0.25 * 1000 = 250 and (1 - 0.2) * 500 = 400; the mouse, already in pixels,
    // keeps x 700 and gets y 500 - 100 = 400.
    engine::UiSystem::get().screenSize = {1000, 500};
    engine::InputSystem::get().setDevice(std::make_unique<engine::window::WindowInput>(/*touchScreen=*/true));
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 3;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.2f;
    push(f);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 700;
    m.button.y = 100;
    push(m);
    // W goes down in the same frame as both touches, so the checks below show the key being
    // ignored while touches are read.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_w;
    k.key.keysym.scancode = SDL_SCANCODE_W;
    push(k);
    eng.frame(1.0f / 60);
    const auto& touches = engine::InputSystem::get().touches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 3);
    EXPECT_EQ(touches[0].position, (engine::Vec2{250, 400}));
    // The mouse is told from real fingers by its reserved id, while the finger keeps the id SDL
    // gave it.
    EXPECT_EQ(touches[1].fingerId, engine::window::WindowInput::kMouseFinger);
    EXPECT_EQ(touches[1].position, (engine::Vec2{700, 400}));
    EXPECT_FALSE(TouchInput::getMouseButton(0)) << "the mouse is a finger, not the fire button";
    EXPECT_EQ(TouchInput::getAxis("Vertical"), 0) << "W does not push the on-screen stick";
    // Same order as the fixture's TearDown, done by hand because this test builds its own device
    // in touch mode.
    engine::InputSystem::get().setDevice(nullptr);
    SDL_Quit();
}

}  // namespace
