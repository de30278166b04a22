/*
 * Drives an EventSystem the way a player would: focus and submit, directional moves, presses and
 * clicks, screen-point hits, and on-screen keys. The Events fixture gives each test a fresh Engine
 * and one EventSystem, and the probes record which callbacks arrive. Calls made straight on the
 * EventSystem are checked at once. Input that goes through InputSystem, and key state read from
 * TouchInput, needs a frame between cause and check, so the order of press, frame and release is
 * part of what is tested. Keys builds on Events and adds a touch key with a child label.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

// A game behaviour that reacts to a press on its own object.
struct PressProbe : Behaviour, PointerDownHandler {
    int presses = 0;
    bool hideOnPress = false;
    void onPointerDown(const PointerEvent&) override {
        ++presses;
        // Counts first, then may deactivate its own object in the middle of event delivery, so the
        // sender has to cope with a target that vanishes between press and release.
        if (hideOnPress) gameObject().setActive(false);
    }
};

// Records selection changes and tries to steal the focus while being selected.
struct FocusProbe : Component, SelectHandler, DeselectHandler {
    // Not owned, and used without a null check by both callbacks, so it must be set before the
    // object is first selected.
    std::vector<std::string>* record = nullptr;
    GameObject* steal = nullptr;
    void onSelect() override {
        record->push_back("select " + gameObject().name);
        // Runs while the selection change that called it is still in progress, which makes this a
        // nested request.
        if (steal) EventSystem::current()->setSelectedGameObject(steal);
    }
    void onDeselect() override { record->push_back("deselect " + gameObject().name); }
};

// Googletest builds a new fixture object per test, so worlds and selections are not shared. The es
// pointer refers to a component living in this engine's world.
struct Events : ::testing::Test {
    Engine engine;
    EventSystem* es = nullptr;
    void SetUp() override { es = &make("EventSystem").add<EventSystem>(); }
    GameObject& make(const std::string& name, Transform* parent = nullptr) {
        return engine.world().create(name, parent);
    }
    // The listener keeps a reference to the caller's counter, so the counter must still exist
    // whenever the button is pressed.
    Button& button(const std::string& name, int& clicks) {
        Button& b = make(name).add<Button>();
        b.onClick.add([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(Events, CurrentIsTheLatestEnabledEventSystem) {
    EXPECT_EQ(EventSystem::current(), es);
    GameObject& second = make("EventSystem (2)");
    EventSystem& other = second.add<EventSystem>();
    EXPECT_EQ(EventSystem::current(), &other);
    // Deactivating the object takes its event system out of the running, and the role falls back
    // to the earlier one, which was enabled all along.
    second.setActive(false);
    EXPECT_EQ(EventSystem::current(), es);
}

TEST_F(Events, SubmitPressesTheSelectedWidget) {
    int restart = 0, quit = 0;
    Button& r = button("restartButton", restart);
    button("quitButton", quit);
    Toggle& music = make("BGM").add<Toggle>();

    EXPECT_FALSE(es->submit());  // nothing selected
    es->setSelectedGameObject(&r.gameObject());
    EXPECT_EQ(es->currentSelectedGameObject(), &r.gameObject());
    EXPECT_TRUE(r.isSelected());
    es->submit();
    EXPECT_EQ(restart, 1);
    EXPECT_EQ(quit, 0);

    // The button stays selected but no longer reacts, so the count remains 1.
    r.interactable = false;
    es->submit();
    EXPECT_EQ(restart, 1);

    music.select();
    // The named key takes the same route as submit(): the toggle, on by default, flips to off.
    es->key("Submit");
    EXPECT_FALSE(music.isOn());

    destroy(music.gameObject());
    // After the frame the destroyed widget is no longer reported as selected, so submit() has no
    // stale target.
    engine.frame(0.02f);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(es->submit());
}

TEST_F(Events, SelectionChangesAreAnnouncedAndNotReentered) {
    std::vector<std::string> rec;
    GameObject& a = make("graphicsButton");
    GameObject& b = make("resolutionDropdown");
    a.add<FocusProbe>().record = &rec;
    FocusProbe& pb = b.add<FocusProbe>();
    pb.record = &rec;
    pb.steal = &a;

    LogCapture log;
    es->setSelectedGameObject(&a);
    es->setSelectedGameObject(&a);  // already selected: nothing
    // The old object hears of its deselection before b is selected. b then asks for a from inside
    // onSelect; that request is logged and dropped, so no fourth entry appears and b keeps the
    // focus.
    es->setSelectedGameObject(&b);
    EXPECT_EQ(rec, (std::vector<std::string>{"select graphicsButton", "deselect graphicsButton",
                                             "select resolutionDropdown"}));
    EXPECT_EQ(es->currentSelectedGameObject(), &b);
    EXPECT_TRUE(log.contains("while a selection change is running"));
}

TEST_F(Events, MovesFollowCreationOrderOrExplicitLinks) {
    int n = 0;
    Button& first = button("first", n);
    Button& skipped = button("skipped", n);
    Button& third = button("third", n);
    Slider& slider = make("mouseXSlider").add<Slider>();
    // A widget that is not interactable is stepped over in both directions, so Down from first
    // lands on third and Up returns.
    skipped.interactable = false;

    first.select();
    es->move(MoveDirection::Down);
    EXPECT_EQ(es->currentSelectedGameObject(), &third.gameObject());
    es->key("Up");
    EXPECT_EQ(es->currentSelectedGameObject(), &first.gameObject());
    es->move(MoveDirection::Up);  // nothing before the first: stays
    EXPECT_EQ(es->currentSelectedGameObject(), &first.gameObject());

    // Explicit mode replaces creation order altogether: Down has no link and stays put, although
    // third would be the next widget.
    first.navigation.mode = Navigation::Mode::Explicit;
    first.navigation.selectOnRight = &slider;
    es->move(MoveDirection::Down);  // no link downwards
    EXPECT_EQ(es->currentSelectedGameObject(), &first.gameObject());
    es->move(MoveDirection::Right);
    EXPECT_EQ(es->currentSelectedGameObject(), &slider.gameObject());

    // A horizontal slider takes left and right for itself.
    slider.setMaxValue(10);
    slider.setWholeNumbers(true);
    // Each move adds 1 here, so two bring the value to 2 while the focus stays on the slider.
    es->move(MoveDirection::Right);
    es->move(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider.value(), 2);
    EXPECT_EQ(es->currentSelectedGameObject(), &slider.gameObject());
}

TEST_F(Events, PointerDownReachesHandlersUpTheHierarchy) {
    GameObject& policy = make("KX_PolicyManager");
    PressProbe& probe = policy.add<PressProbe>();
    GameObject& label = make("Text", &policy.transform());
    label.add<Text>().text = "Privacy";

    EXPECT_TRUE(es->pointerDown(policy));
    EXPECT_TRUE(es->pointerDown(label));  // a press on the label is the button's
    EXPECT_EQ(probe.presses, 2);

    GameObject& plain = make("Background");
    // The return value tells whether the object or one of its ancestors took the press; here
    // neither does.
    EXPECT_FALSE(es->pointerDown(plain));

    probe.hideOnPress = true;
    // The handler hides the object during the press half of the click, yet the click still reports
    // that it was taken.
    EXPECT_TRUE(es->click(policy));
    EXPECT_EQ(probe.presses, 3);
    EXPECT_FALSE(es->pointerDown(policy));  // hidden now
}

TEST_F(Events, ClickPressesButtonsAndMovesTheFocus) {
    int clicks = 0;
    Button& b = button("yesButton", clicks);
    GameObject& label = make("Text", &b.transform());
    label.add<Text>();

    // The label has no button of its own, so both the click and the focus go to the parent button.
    es->click(label);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(es->currentSelectedGameObject(), &b.gameObject());

    // Press on the button, release elsewhere: no click.
    GameObject& elsewhere = make("Elsewhere");
    es->pointerDown(b.gameObject());
    es->pointerUp(&elsewhere);
    EXPECT_EQ(clicks, 1);

    // Only the primary button clicks; a press on nothing selectable drops the focus.
    es->click(b.gameObject(), 1);
    EXPECT_EQ(clicks, 1);
    es->pointerDown(elsewhere);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(Events, ScreenPointsHitTheTopmostWidget) {
    UiSystem::get().screenSize = {1920, 1080};
    GameObject& canvasObj = make("Canvas");
    canvasObj.add<Canvas>();
    CanvasScaler& scaler = canvasObj.add<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1280, 720};  // 1.5 pixels per unit

    // Positions and sizes are in canvas units relative to the parent, and siblings created later
    // are drawn on top.
    auto widget = [&](const char* name, Transform& parent, Vec2 pos, Vec2 size) -> GameObject& {
        GameObject& o = make(name, &parent);
        RectTransform& rt = o.add<RectTransform>();
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        o.add<Image>();
        return o;
    };
    int under = 0, over = 0;
    // At 1.5 pixels per unit this spans x 810 to 1110 and y 465 to 615. "Over" spans x 960 to
    // 1260.
    GameObject& low = widget("Under", canvasObj.transform(), {0, 0}, {200, 100});
    low.add<Button>().onClick.add([&] { ++under; });
    GameObject& high = widget("Over", canvasObj.transform(), {100, 0}, {200, 100});
    high.add<Button>().onClick.add([&] { ++over; });

    const Vec2 centre{960, 540};
    // x = 840 is inside "Under" only because of the scaling; unscaled, its left edge would be at
    // 860.
    EXPECT_EQ(es->raycast(centre + Vec2{-120, 0}), &low);   // only the lower one there
    EXPECT_EQ(es->raycast(centre + Vec2{120, 0}), &high);   // overlap: the later sibling
    EXPECT_EQ(es->raycast(centre + Vec2{0, 100}), nullptr);  // above both (50 units = 75 px)
    es->clickAt(centre + Vec2{120, 0});
    EXPECT_EQ(over, 1);

    // A canvas sorted higher covers the first; a group that lets pointers through does not.
    GameObject& overlay = make("FlashScreen");
    overlay.add<Canvas>().sortingOrder = 10;
    GameObject& white = make("White", &overlay.transform());
    white.add<Image>();  // no RectTransform: covers the whole canvas
    EXPECT_EQ(es->raycast(centre), &white);
    CanvasGroup& fade = overlay.add<CanvasGroup>();
    fade.blocksRaycasts = false;
    // x = 960 is exactly the left edge of "Over", so this result also relies on edges counting as
    // inside. Otherwise "Under" would be hit.
    EXPECT_EQ(es->raycast(centre), &high);
    // Disabling just the Canvas component removes its widgets from hit testing, though their
    // objects stay active.
    canvasObj.get<Canvas>()->setEnabled(false);
    EXPECT_EQ(es->raycast(centre), nullptr);
    EXPECT_EQ(under, 0);
}

TEST_F(Events, AMaskedPanelsChildTakesHitsOnlyInsideThePanel) {
    UiSystem::get().screenSize = {1280, 720};
    GameObject& canvasObj = make("Canvas");
    canvasObj.add<Canvas>();
    // A panel 100 wide at the centre whose button, 200 wide, reaches 100 past its right edge.
    GameObject& panel = make("Panel", &canvasObj.transform());
    RectTransform::of(panel).sizeDelta = {100, 100};
    panel.add<Image>();
    GameObject& button = make("Button", &panel.transform());
    RectTransform& br = RectTransform::of(button);
    br.anchoredPosition = {50, 0};
    br.sizeDelta = {200, 50};
    button.add<Image>();
    // With no scaler a unit is a pixel: the panel spans x 590 to 690 and the button 590 to 790, so
    // x = 760 is on the button but 70 past the panel.
    const Vec2 centre{640, 360}, pastTheEdge = centre + Vec2{120, 0};
    EXPECT_EQ(es->raycast(pastTheEdge), &button) << "unmasked, the whole button";
    RectMask& mask = panel.add<RectMask>();
    EXPECT_EQ(es->raycast(centre + Vec2{20, 0}), &button) << "inside the panel";
    EXPECT_EQ(es->raycast(pastTheEdge), nullptr) << "past the panel's edge the button is hidden";
    // Switching the mask off brings the hidden part back at once, with no frame in between.
    mask.setEnabled(false);
    EXPECT_EQ(es->raycast(pastTheEdge), &button);
}

TEST_F(Events, AnEventSystemSwitchedOffByAPressDeliversNothingMoreThatFrame) {
    // A tap between two frames is a press and a release in one; when the
    // press turns the event system off, the release must not click through it.
    struct Switcher : Behaviour, PointerDownHandler {
        EventSystem* es = nullptr;
        void onPointerDown(const PointerEvent&) override { es->setEnabled(false); }
    };
    es->readsPointerInput = true;
    GameObject& canvas = make("Canvas");
    canvas.add<Canvas>();
    GameObject& panel = make("Panel", &canvas.transform());
    panel.add<Image>();  // covers the canvas
    int clicks = 0;
    panel.add<Button>().onClick.add([&] { ++clicks; });
    panel.add<Switcher>().es = es;

    auto& in = engine.service<InputSystem>();
    in.setMousePosition({640, 360, 0});
    // Both events are queued before the frame runs, so the event system meets them together in one
    // update.
    in.press(InputControl::mouse(0));
    in.release(InputControl::mouse(0));
    engine.frame(0.02f);
    // Shows that the press did arrive; without this check, zero clicks could just mean that no
    // input was read.
    EXPECT_FALSE(es->isActiveAndEnabled());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Events, EngineKeysDriveTheFocus) {
    int a = 0, b = 0, c = 0;
    Button& first = button("killEmbutton", a);
    Button& second = button("Options", b);
    Button& third = button("TooScared", c);
    first.select();
    auto& in = engine.service<InputSystem>();
    const auto down = InputControl::keyboard(KeyCode::DownArrow);
    const auto enter = InputControl::keyboard(KeyCode::Return);

    // A held direction moves once, then repeats only after a pause.
    in.press(down);
    engine.frame(0.1f);
    EXPECT_EQ(es->currentSelectedGameObject(), &second.gameObject());
    // Held for another 0.3 s the focus has not moved again; by 0.5 s it has moved exactly once
    // more, on to the third button.
    engine.run(3, 0.1f);
    EXPECT_EQ(es->currentSelectedGameObject(), &second.gameObject());
    engine.run(2, 0.1f);
    EXPECT_EQ(es->currentSelectedGameObject(), &third.gameObject());

    in.release(down);
    in.press(enter);
    engine.frame(0.1f);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(c, 1);

    es->readsKeyInput = false;
    // The release gets a frame of its own so that the next press is a new one, and only the
    // cleared readsKeyInput can explain the unchanged count.
    in.release(enter);
    engine.frame(0.1f);
    in.press(enter);
    engine.frame(0.1f);
    EXPECT_EQ(c, 1);
}

}  // namespace

// --- on-screen keys -------------------------------------------------------------------------------------

struct Keys : Events {
    GameObject* key = nullptr;
    void SetUp() override {
        // The override hides the base SetUp, so it has to be called here; otherwise es would stay
        // null in the tests below.
        Events::SetUp();
        key = &make("ContinueKey");
        key->add<TouchKey>().key = std::string("E");
        make("Caption", &key->transform());  // a press on the label reaches the key
    }
    // held is the lasting state, while down and up are true only in the frame where the key
    // changes. The defaulted comparison lets a test check all three at once.
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    // Advances one frame before reading, since a press or release made on the control shows in
    // TouchInput after the next frame.
    Seen frame() {
        engine.frame(0.02f);
        return {TouchInput::getKey("E"), TouchInput::getKeyDown("E"), TouchInput::getKeyUp("E")};
    }
};

TEST_F(Keys, AFingerOnTheKeyHoldsItsTouchKeyAndLiftingItLetsGo) {
    ASSERT_TRUE(es->pointerDown(*engine.world().find("Caption")));
    EXPECT_EQ(frame(), (Seen{true, true, false}));
    EXPECT_EQ(frame(), (Seen{true, false, false}));
    es->pointerUp(key);
    EXPECT_EQ(frame(), (Seen{false, false, true}));
    EXPECT_EQ(frame(), (Seen{false, false, false}));
}

TEST_F(Keys, AQuickTapShowsAsTheKeyGoingDownInTheNextFrame) {
    ASSERT_TRUE(es->click(*key));
    // Press and release both happened before this frame. The down edge is still reported, but the
    // key does not count as held when it is read after that same frame.
    EXPECT_TRUE(frame().down);
    EXPECT_FALSE(TouchInput::getKey("E"));
}

TEST_F(Keys, AKeyHiddenUnderTheFingerIsLetGo) {
    es->pointerDown(*key);
    // Lets the press take effect first, so that hiding the key has something to let go of: one up
    // edge, then nothing more.
    frame();
    key->setActive(false);
    EXPECT_EQ(frame(), (Seen{false, false, true}));
    // The finger lifting later over nothing changes nothing.
    es->pointerUp(nullptr);
    EXPECT_EQ(frame(), (Seen{false, false, false}));
}

TEST_F(Keys, OnlyTheFirstPointerPressesIt) {
    // Pointer number 1 is not the primary one, so the key ignores it, just as buttons ignore such
    // a click.
    es->pointerDown(*key, 1);
    EXPECT_FALSE(frame().held);
}
