#include "content/touch_controls.h"

#include <string>

#include "content/play_scene_kit.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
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
// left edge, from the middle of the screen's height).
constexpr float kStickRadius = 110;
constexpr engine::Vec2 kStickRest{250, -230}, kStickSize{220, 220}, kKnobSize{100, 100};

// Buttons, by their centre: from the right edge and from the middle of the
// screen's height, the band the HUD leaves free (its rows lie above +420
// and below -370). Above -10 they keep within 280 of the edge, clear of the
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
constexpr ButtonPlace kFire{"FireButton", "touch_fire", {-200, -220}, 200, "", "", 0};
constexpr ButtonPlace kAim{"AimButton", "touch_aim", {-420, -280}, 120, "", "J", 1};  // the Arcade aim asks for J
constexpr ButtonPlace kReload{"ReloadButton", "touch_reload", {-420, -120}, 110, "Reload", "R"};
constexpr ButtonPlace kJump{"JumpButton", "touch_jump", {-90, -60}, 110, "Jump"};
constexpr ButtonPlace kGrenade{"GrenadeButton", "touch_grenade", {-100, 110}, 110, "Grenade", "", 2};
constexpr ButtonPlace kRun{"RunButton", "touch_run", {-220, 110}, 100, "Run"};
constexpr ButtonPlace kPause{"PauseButton", "touch_pause", {-80, 330}, 90, "Cancel"};
// Beside the pickup prompt, on its left (the aim button is on its right on a 4:3 screen).
constexpr engine::Vec2 kSwapAt{-360, 0}, kSwapSize{110, 110};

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

engine::TouchButton& button(engine::World& w, engine::Transform& parent, const ButtonPlace& p, engine::Vec2 anchor) {
    auto& o = widget(w, p.name, parent, p.at, {p.size, p.size});
    auto& r = *o.get<engine::RectTransform>();
    r.anchorMin = r.anchorMax = anchor;
    auto& b = o.add<engine::TouchButton>();
    b.button = std::string(p.button);
    b.key = std::string(p.key);
    b.mouse = p.mouse;
    b.face = &look(o, p.sprite);
    b.pressedColor = kPressed;
    return b;
}

}  // namespace

TouchControls buildTouchControls(engine::World& w, engine::GameObject& gamePanel) {
    TouchControls t;
    auto& root = w.create("TouchControls", &gamePanel.transform());
    root.add<engine::RectTransform>();
    root.add<engine::TouchPanel>();
    t.root = &root;
    auto& r = root.transform();

    auto& moveZone = zone(w, "MoveStick", r, 0, kStickShare);
    t.stick = &moveZone.add<engine::TouchStick>();
    t.stick->radius = kStickRadius;
    auto& base = widget(w, "StickBase", moveZone.transform(), kStickRest, kStickSize);
    auto& baseRect = *base.get<engine::RectTransform>();
    baseRect.anchorMin = baseRect.anchorMax = {0, 0.5f};  // the stick places it from the zone's left edge and middle
    look(base, "touch_stick");
    auto& knob = widget(w, "StickKnob", base.transform(), {0, 0}, kKnobSize);
    look(knob, "touch_knob");
    t.stick->base = &baseRect;
    t.stick->knob = knob.get<engine::RectTransform>();

    auto& lookZone = zone(w, "LookPad", r, kStickShare, 1);
    t.look = &lookZone.add<engine::TouchLookPad>();

    const engine::Vec2 right{1, 0.5f};
    t.fire = &button(w, r, kFire, right);
    t.fire->look = t.look;
    t.aim = &button(w, r, kAim, right);
    t.reload = &button(w, r, kReload, right);
    t.jump = &button(w, r, kJump, right);
    t.grenade = &button(w, r, kGrenade, right);
    t.run = &button(w, r, kRun, right);
    t.pause = &button(w, r, kPause, right);
    return t;
}

engine::TouchButton& buildSwapButton(engine::World& w, engine::GameObject& prompt) {
    auto& holder = widget(w, "SwapControl", prompt.transform(), {0, 0}, prompt.get<engine::RectTransform>()->sizeDelta);
    holder.add<engine::TouchPanel>().coverCanvas = false;  // shown on touch screens only, like the others
    auto& o = widget(w, "SwapButton", holder.transform(), kSwapAt, kSwapSize);
    auto& b = o.add<engine::TouchButton>();
    b.button = std::string("Swap");
    b.face = &look(o, "touch_swap");
    b.pressedColor = kPressed;
    return b;
}

void makeSlotKey(engine::GameObject& slot, const char* key) { slot.add<engine::TouchButton>().key = std::string(key); }

}  // namespace content::kit
