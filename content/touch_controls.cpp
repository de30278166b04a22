#include "content/touch_controls.h"

#include <string>

#include "content/play_scene_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_look_pad.h"
#include "engine/ui/touch_panel.h"
#include "engine/ui/touch_stick.h"

namespace content::kit {
namespace {

// Half transparent at rest, brighter under a finger.
constexpr engine::Color kIdle{1, 1, 1, 0.45f}, kPressed{1, 1, 1, 0.85f};

// The left share of the screen where a thumb moves; the look pad has the rest.
constexpr float kStickShare = 0.45f;
// The stick: thumb travel to full deflection, and where it waits (from the
// lower-left corner, above the health bar).
constexpr float kStickRadius = 110;
constexpr engine::Vec2 kStickRest{250, 310}, kStickSize{220, 220}, kKnobSize{100, 100};

// Buttons, by their centre on the reference screen (from its middle), each
// kept at that distance from the lower-right corner (pause: the upper right)
// on any screen, as the HUD's ammunition is. They keep to the band between
// the HUD's bottom row (below 180 from the bottom edge) and its top row
// (within 120 of the top edge; a 20:9 screen is 966 units tall), and above
// 600 from the bottom they keep within 280 of the right edge, clear of the
// tutorial's lesson panels on a 4:3 screen.
struct ButtonPlace {
    const char* name;
    const char* sprite;
    engine::Vec2 at;
    float size;
    // What it holds on the touch layer.
    const char* button = "";
    const char* key = "";
    int32_t mouse = -1;
};
constexpr ButtonPlace kFire{"FireButton", "touch_fire", {760, -220}, 200, "", "", 0};
constexpr ButtonPlace kAim{"AimButton", "touch_aim", {540, -280}, 120, "", "J", 1};  // the Arcade aim asks for J
constexpr ButtonPlace kReload{"ReloadButton", "touch_reload", {540, -140}, 110, "Reload", "R"};
constexpr ButtonPlace kJump{"JumpButton", "touch_jump", {870, -60}, 110, "Jump"};
constexpr ButtonPlace kGrenade{"GrenadeButton", "touch_grenade", {860, 110}, 110, "Grenade", "", 2};
constexpr ButtonPlace kRun{"RunButton", "touch_run", {740, 110}, 100, "Run"};
constexpr ButtonPlace kPause{"PauseButton", "touch_pause", {880, 340}, 90, "Cancel"};
// Beside the pickup prompt, on its left (the aim button is on its right on a 4:3 screen).
// Beside the pickup prompt, on its holder.
constexpr ButtonPlace kSwap{"SwapButton", "touch_swap", {-360, 0}, 110, "Swap"};

engine::GameObject& zone(engine::World& w, const char* name, engine::Transform& parent, float from, float to) {
    auto& o = w.create(name, &parent);
    auto& r = o.add<engine::RectTransform>();
    r.anchorMin = {from, 0};
    r.anchorMax = {to, 1};
    r.sizeDelta = {};
    return o;
}

engine::Image& look(engine::GameObject& o, const char* sprite) {
    auto& img = o.add<engine::Image>();
    img.sprite = sprite;
    img.color = kIdle;
    img.raycastTarget = false;  // fingers reach the controls through the UI service, not the event system
    return img;
}

/// The button `p` on its own widget `o`.
engine::TouchButton& makeButton(engine::GameObject& o, const ButtonPlace& p) {
    auto& b = o.add<engine::TouchButton>();
    b.button = std::string(p.button);
    b.key = std::string(p.key);
    b.mouse = p.mouse;
    b.face = &look(o, p.sprite);
    b.pressedColor = kPressed;
    return b;
}

/// The button `p` on the controls' canvas, pinned to the screen's corner `anchor`.
engine::TouchButton& button(engine::World& w, engine::Transform& parent, const ButtonPlace& p, engine::Vec2 anchor) {
    return makeButton(pin(widget(w, p.name, parent, p.at, {p.size, p.size}), anchor), p);
}

}  // namespace

void buildTouchControls(engine::World& w, engine::GameObject& gamePanel) {
    auto& root = w.create("TouchControls", &gamePanel.transform());
    root.add<engine::RectTransform>().stretchToParent();
    root.add<engine::TouchPanel>();
    auto& r = root.transform();

    auto& moveZone = zone(w, "MoveStick", r, 0, kStickShare);
    auto& stick = moveZone.add<engine::TouchStick>();
    stick.radius = kStickRadius;
    auto& base = widget(w, "StickBase", moveZone.transform(), kStickRest, kStickSize);
    auto& baseRect = *base.get<engine::RectTransform>();
    baseRect.anchorMin = baseRect.anchorMax = {0, 0};  // the stick places it from the zone's lower-left corner
    look(base, "touch_stick");
    auto& knob = widget(w, "StickKnob", base.transform(), {0, 0}, kKnobSize);
    look(knob, "touch_knob");
    stick.base = &baseRect;
    stick.knob = knob.get<engine::RectTransform>();

    auto& lookZone = zone(w, "LookPad", r, kStickShare, 1);
    auto& pad = lookZone.add<engine::TouchLookPad>();

    button(w, r, kFire, kBottomRight).look = &pad;
    for (const ButtonPlace* p : {&kAim, &kReload, &kJump, &kGrenade, &kRun}) button(w, r, *p, kBottomRight);
    button(w, r, kPause, kTopRight);
}

void buildEndPanelPause(engine::World& w, engine::GameObject& endPanel) {
    auto& holder = w.create("EndPanelControls", &endPanel.transform());
    holder.add<engine::RectTransform>();
    holder.add<engine::SafeArea>();
    holder.add<engine::TouchPanel>();
    button(w, holder.transform(), kPause, kTopRight);
}

void buildSwapButton(engine::World& w, engine::GameObject& prompt) {
    auto& holder = widget(w, "SwapControl", prompt.transform(), {0, 0}, prompt.get<engine::RectTransform>()->sizeDelta);
    holder.add<engine::TouchPanel>();  // shown on touch screens only, like the others
    makeButton(widget(w, kSwap.name, holder.transform(), kSwap.at, {kSwap.size, kSwap.size}), kSwap);
}

void makeSlotKey(engine::GameObject& slot, const char* key) { slot.add<engine::TouchButton>().key = std::string(key); }

}  // namespace content::kit
