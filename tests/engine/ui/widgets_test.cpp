/*
 * Checks the values and notifications of single widgets: images, sliders, dropdowns, buttons and
 * toggles. The usual pattern is to add a listener that records what it hears, change the widget
 * through its setters, then compare the record with the final value, since a silent change and an
 * announced one can end on the same number. The dropdown list test also needs an event system,
 * because entries are picked by clicking. Objects destroyed along the way are checked only after a
 * frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

struct Widgets : ::testing::Test {
    Engine engine;
    GameObject& make(const char* name, Transform* parent = nullptr) { return engine.world().create(name, parent); }
};

TEST_F(Widgets, FillAmountStaysWithinZeroAndOne) {
    Image& bar = make("XPBar").add<Image>();
    struct Case { float in, out; };
    for (Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3.7f, 1}}) {
        bar.setFillAmount(c.in);
        EXPECT_FLOAT_EQ(bar.fillAmount(), c.out) << "set " << c.in;
    }
    LogCapture log;
    // NaN is neither below 0 nor above 1, so plain comparisons would let it through. The fill must
    // stay at the 1 left by the last case, with a message in the log.
    bar.setFillAmount(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
    EXPECT_TRUE(log.contains("NaN"));
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider& s = make("Volume").add<Slider>();
    s.setMaxValue(10);
    std::vector<float> seen;
    s.onValueChanged.add([&](float v) { seen.push_back(v); });

    s.setValue(12);  // above the range
    s.setValue(10);  // unchanged after clamping
    s.setValue(-3);
    s.setWholeNumbers(true);
    s.setValue(7.6f);
    s.setValueWithoutNotify(2.2f);
    // 12 is clamped to 10 and announced, 10 again is no change, -3 becomes 0, and 7.6 rounds to 8.
    // The silent 2.2 rounds to 2 but is not in the record.
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 8}));
    EXPECT_FLOAT_EQ(s.value(), 2);

    // Shrinking the range pulls the value in and says so.
    s.setValue(9);
    seen.clear();
    // The value 9 no longer fits and is pulled to 5, which is the full range, hence a normalized
    // value of 1.
    s.setMaxValue(5);
    EXPECT_EQ(seen, (std::vector<float>{5}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1);

    // A range given upside down still clamps.
    s.setMinValue(8);
    EXPECT_GE(s.value(), 5);
    EXPECT_LE(s.value(), 8);
}

TEST_F(Widgets, SliderWithWholeNumbersStillStaysWithinARangeBetweenThem) {
    Slider& s = make("MouseXSlider").add<Slider>();
    s.setMaxValue(10);
    s.setMinValue(0.5f);
    s.setMaxValue(2.6f);
    s.setWholeNumbers(true);
    struct Case { float in, out; };
    // The whole numbers inside 0.5 to 2.6 are 1 and 2. Rounding alone would turn 2.6 into 3,
    // outside the range, so the result must be 2; likewise 0 has to end on 1.
    for (Case c : {Case{0, 1}, Case{0.6f, 1}, Case{1.6f, 2}, Case{2.6f, 2}, Case{9, 2}}) {
        s.setValue(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << "set " << c.in;
    }
    s.setMaxValue(0.7f);
    EXPECT_LE(s.value(), 0.7f) << "no whole number in the range: the range wins";
    EXPECT_GE(s.value(), 0.5f);
}

TEST_F(Widgets, DropdownReportsEachNewIndexOnceAndShowsIt) {
    GameObject& obj = make("ResolutionDropdown");
    Dropdown& d = obj.add<Dropdown>();
    Text& caption = make("Label", &obj.transform()).add<Text>();
    d.captionText = caption;
    d.addOptions({"1920x1080", "1600x900", "1280x720"});
    std::vector<int32_t> seen;
    d.onValueChanged.add([&](int32_t i) { seen.push_back(i); });

    d.setValue(2);
    d.setValue(2);
    d.setValue(9);   // clamps to the last option: no change
    d.setValue(-4);  // clamps to the first
    d.setValueWithoutNotify(1);
    // The second 2 and the 9, clamped to index 2, change nothing; -4 becomes 0 and is announced;
    // the last call sets 1 silently but still updates the caption.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(caption.text, "1600x900");

    d.clearOptions();
    // With no options left any index falls back to 0 and the caption is empty.
    d.setValue(1);
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(caption.text, "");
}

TEST_F(Widgets, DropdownValueFollowsOptionsEditedInPlace) {
    // Settings code indexes its own tables with the value: it must name an option.
    GameObject& obj = make("TexturesDropdown");
    Dropdown& d = obj.add<Dropdown>();
    Text& caption = make("Label", &obj.transform()).add<Text>();
    d.captionText = caption;
    d.addOptions({"Full", "Half", "Quarter", "Eighth"});
    d.setValue(3);
    int32_t notified = 0;
    d.onValueChanged.add([&](int32_t) { ++notified; });

    d.options.resize(2);
    // The option list is a plain field, so shortening it tells the dropdown nothing; this call
    // brings index 3 back to 1, the last of the two that remain, and renews the caption.
    d.refreshShownValue();
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(caption.text, "Half");
    d.options.clear();
    d.refreshShownValue();
    EXPECT_EQ(d.value(), 0);
    EXPECT_EQ(caption.text, "");
    EXPECT_EQ(notified, 0) << "like clearOptions, following the options is not a choice";
}

TEST_F(Widgets, OpenDropdownListPicksTheClickedEntryAndCloses) {
    GameObject& obj = make("InvertY");
    Dropdown& d = obj.add<Dropdown>();
    d.addOptions({"Normal", "Inverted"});
    EventSystem& es = make("EventSystem").add<EventSystem>();
    std::vector<int32_t> seen;
    d.onValueChanged.add([&](int32_t i) { seen.push_back(i); });

    // A click on the closed dropdown opens its list as a child object.
    es.click(obj);
    ASSERT_TRUE(d.isExpanded());
    Transform* content = obj.transform().find("Dropdown List/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->childCount(), 3u);  // the item template, then one per option
    EXPECT_FALSE(content->child(0)->gameObject().activeSelf());
    // The inactive template takes child 0, so option i is child i + 1 and child 2 is option 1.
    GameObject& inverted = content->child(2)->gameObject();
    EXPECT_EQ(inverted.getInChildren<Text>()->text, "Inverted");

    // The click lands on the label inside the entry and has to climb to the entry itself. Picking
    // it closes the list and returns the focus to the dropdown.
    es.click(inverted.transform().find("Item Label")->gameObject());
    EXPECT_EQ(seen, (std::vector<int32_t>{1}));
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(es.currentSelectedGameObject(), &obj);

    // Hiding the dropdown closes an open list.
    es.submit();
    ASSERT_TRUE(d.isExpanded());
    // Watches the list object: the dropdown reports itself closed at once, but the object is only
    // required to be gone after the next frame.
    Ref<GameObject> list(d.list());
    obj.setActive(false);
    EXPECT_FALSE(d.isExpanded());
    engine.frame(0.02f);
    EXPECT_FALSE(list);
}

TEST_F(Widgets, ButtonClicksOnlyWhenActiveEnabledAndInteractable) {
    GameObject& panel = make("Menu");
    GameObject& obj = make("restartButton", &panel.transform());
    Button& b = obj.add<Button>();
    int clicks = 0;
    const int32_t id = b.onClick.add([&] { ++clicks; });

    struct Case { const char* state; bool panelActive, enabled, interactable, groupInteractable, fires; };
    const Case cases[] = {
        {"normal", true, true, true, true, true},
        {"not interactable", true, true, false, true, false},
        {"parent hidden", false, true, true, true, false},
        {"component disabled", true, false, true, true, false},
        {"group locked", true, true, true, false, false},
    };
    // Placed on the parent, so the "group locked" case shows that a lock reaches the button from
    // above.
    CanvasGroup& group = panel.add<CanvasGroup>();
    for (const Case& c : cases) {
        panel.setActive(c.panelActive);
        b.setEnabled(c.enabled);
        b.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        clicks = 0;
        EXPECT_EQ(b.click(), c.fires) << c.state;
        EXPECT_EQ(clicks, c.fires ? 1 : 0) << c.state;
    }

    // The last case left the group locked. Everything is unlocked again so that the final click
    // can fail to count only because the listener is gone.
    panel.setActive(true);
    b.setEnabled(true);
    b.interactable = true;
    group.interactable = true;
    EXPECT_TRUE(b.onClick.remove(id));
    EXPECT_FALSE(b.onClick.remove(id));
    clicks = 0;
    b.click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(Widgets, ListenerMayHideAndDestroyItsOwnButton) {
    GameObject& obj = make("yesButton");
    Button& b = obj.add<Button>();
    int later = 0;
    // Hides and destroys the button and empties its listener list while that list is being called.
    // Using `b` after destroy() works because the object lives on until the frame.
    b.onClick.add([&] {
        obj.setActive(false);
        destroy(obj);
        b.onClick.clear();
    });
    b.onClick.add([&] { ++later; });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(later, 1);  // the list in progress runs to its end
    Ref<GameObject> ref(obj);
    engine.frame(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(Widgets, ToggleGroupKeepsOneOn) {
    ToggleGroup& group = make("Group").add<ToggleGroup>();
    Toggle& a = make("A").add<Toggle>();
    Toggle& b = make("B").add<Toggle>();
    // Toggles start switched on; turning this one off silently before it joins leaves the group
    // with only the first one on.
    b.setIsOnWithoutNotify(false);
    a.setGroup(&group);
    b.setGroup(&group);
    std::vector<bool> aSeen;
    a.onValueChanged.add([&](bool on) { aSeen.push_back(on); });

    // Turning one on switches the other off, which is the single change the first toggle's
    // listener hears.
    b.setIsOn(true);
    EXPECT_FALSE(a.isOn());
    b.setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b.isOn());
    group.allowSwitchOff = true;
    b.setIsOn(false);
    EXPECT_FALSE(group.anyTogglesOn());
    EXPECT_EQ(aSeen, (std::vector<bool>{false}));
}

}  // namespace
