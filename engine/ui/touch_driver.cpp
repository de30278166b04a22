/*
 * Turns wished-for axes and holds into touches on InputSystem, computing finger positions as the
 * inverse of how TouchStick and TouchLookPad read them. The move and look methods each keep one
 * finger going from call to call, comparing the control found now with the one remembered. The
 * button, key and mouse holds share a table of eight slots through hold, which first clears out
 * stale fingers. A touch that has just begun only lands; deflection or drag needs a later call.
 */
#include "engine/ui/touch_driver.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_button.h"
#include "engine/ui/touch_key.h"
#include "engine/ui/touch_look_pad.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// A finger on the look pad keeps this far (a share of the pad) from its
// edges; one that would go past lifts and goes down again in the middle.
constexpr float kLookMargin = 0.1f;

// Returns the first active match in the order the controls were enabled, or null.
template <class T, class F>
T* findControl(F&& wanted) {
    if (!Engine::exists()) return nullptr;
    for (TouchControl* c : UiSystem::get().touchControls())
        if (auto* t = dynamic_cast<T*>(c); t && t->gameObject().activeInHierarchy() && wanted(*t)) return t;
    return nullptr;
}

// The inverse of what the controls read a finger by.
float pixelsPerUnit(const TouchControl& c) { return 1 / c.unitsPerPixel(); }

}  // namespace

void TouchDriver::move(Vec2 axes) {
    auto& in = InputSystem::get();
    TouchStick* stick = findControl<TouchStick>([](const TouchStick&) { return true; });
    const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
    // A centred request, a missing stick or a different stick all lift the current thumb. With a
    // new stick and a real deflection the code falls through and lands on it in the same call.
    if (!stick || length < 1e-4f || stick != stick_.get()) {
        if (stickDown_) in.endTouch(kStickFinger);
        stickDown_ = false;
        stick_ = stick;
        if (!stick || length < 1e-4f) return;
    }
    if (!stickDown_) {
        // The thumb lands on the stick's base where it waits; it pushes from the next frame on.
        const RectTransform* base = stick->base.get();
        stickCentre_ = base ? RectTransform::screenRectOf(base->gameObject()).center() : stick->reach().center();
        in.beginTouch(kStickFinger, stickCentre_);
        stickDown_ = true;
        return;
    }
    // The deflection read past the dead zone grows from 0 at its edge to 1 at the radius.
    const float share = std::fmin(length, 1.0f);
    const float dz = stick->clampedDeadZone();
    // With a dead zone of 0.15, radius 110 and a wish of 0.5, the thumb goes 0.575 of the radius,
    // or 63.25 units, out; the stick reads that back as (0.575 - 0.15) / 0.85 = 0.5.
    const float reach = (dz + share * (1 - dz)) * stick->radius * pixelsPerUnit(*stick);
    // Dividing by the length keeps only the direction of the axes, since reach already carries the
    // magnitude.
    in.moveTouch(kStickFinger, stickCentre_ + axes * (reach / length));
}

void TouchDriver::look(Vec2 axes) {
    auto& in = InputSystem::get();
    TouchLookPad* pad = findControl<TouchLookPad>([](const TouchLookPad&) { return true; });
    if (!pad || pad != look_.get()) {
        if (lookDown_) in.endTouch(lookFinger_);
        lookDown_ = false;
        look_ = pad;
        if (!pad) return;
    }
    const Rect area = pad->reach();
    const Rect inner{area.x + area.width * kLookMargin, area.y + area.height * kLookMargin,
                     area.width * (1 - 2 * kLookMargin), area.height * (1 - 2 * kLookMargin)};
    const float sensitivity = pad->sensitivity != 0 ? pad->sensitivity : 1.0f;
    // Undoes the pad's own scaling: at sensitivity 0.1 and one pixel per unit, an axis of 2
    // becomes a drag of 20 pixels.
    const Vec2 drag = axes * (pixelsPerUnit(*pad) / sensitivity);
    if (lookDown_ && !inner.contains(lookAt_ + drag)) {
        in.endTouch(lookFinger_);
        lookDown_ = false;
        // Alternates between ids 2 and 3, so the lift and the new landing belong to different
        // fingers.
        lookFinger_ = lookFinger_ == kLookFinger ? kLookFinger + 1 : kLookFinger;
    }
    if (!lookDown_) {
        if (axes == Vec2{}) return;
        // Down in the middle of the pad: the drag starts from the next frame.
        lookAt_ = area.center();
        in.beginTouch(lookFinger_, lookAt_);
        lookDown_ = true;
        return;
    }
    if (drag == Vec2{}) return;
    lookAt_ = lookAt_ + drag;
    in.moveTouch(lookFinger_, lookAt_);
}

void TouchDriver::holdButton(std::string_view name, bool on) {
    hold(findControl<TouchButton>([&](const TouchButton& b) { return b.button == name; }), on);
}

void TouchDriver::holdKey(std::string_view name, bool on) {
    TouchControl* c = findControl<TouchButton>([&](const TouchButton& b) { return b.key == name; });
    // A TouchButton with this key wins; a TouchKey is tried only when there is none.
    if (!c) c = findControl<TouchKey>([&](const TouchKey& k) { return k.key == name; });
    hold(c, on);
}

void TouchDriver::holdMouse(int32_t index, bool on) {
    hold(findControl<TouchButton>([&](const TouchButton& b) { return b.mouse == index; }), on);
}

void TouchDriver::liftStale() {
    auto& in = InputSystem::get();
    const int64_t now = Engine::exists() ? Engine::current().clock().frameCount() : 0;
    for (Held& h : held_) {
        // A finger put down at frame 10 is first checked at frame 12, because until then its
        // control may not report it as held.
        if (h.finger < 0 || now - h.since < 2) continue;  // not yet handed to its control
        const TouchControl* c = h.control.get();
        // The finger id is compared too, since the control may by now be held by another finger.
        if (c && c->gameObject().activeInHierarchy() && c->held() && c->finger() == h.finger) continue;
        in.endTouch(h.finger);
        h = {};
    }
}

void TouchDriver::hold(TouchControl* control, bool on) {
    // Frees slots whose control let go, so that a repeated request can press the control again.
    liftStale();
    auto& in = InputSystem::get();
    Held* mine = nullptr;
    for (Held& h : held_)
        if (h.finger >= 0 && control && h.control.get() == control) mine = &h;
    if (!on) {
        if (mine) {
            in.endTouch(mine->finger);
            *mine = {};
        }
        return;
    }
    // Repeating a hold each frame is harmless: a control that already has a finger gets no second
    // one.
    if (mine || !control) return;
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i].finger < 0) {
            const int64_t now = Engine::exists() ? Engine::current().clock().frameCount() : 0;
            // The slot index fixes the finger id, slot 0 using 5 and slot 7 using 12, so held
            // fingers never share one. With all eight slots taken, the request does nothing.
            held_[i] = {control, kFirstButtonFinger + static_cast<int32_t>(i), now};
            in.beginTouch(held_[i].finger, control->reach().center());
            return;
        }
}

void TouchDriver::tap(const GameObject& target) { tap(RectTransform::screenRectOf(target).center()); }

void TouchDriver::tap(Vec2 screenPoint) {
    if (Engine::exists()) UiSystem::get().touchScreen = true;
    auto& in = InputSystem::get();
    in.beginTouch(kTapFinger, screenPoint);
    in.endTouch(kTapFinger);
}

void TouchDriver::liftAll() {
    auto& in = InputSystem::get();
    if (stickDown_) in.endTouch(kStickFinger);
    if (lookDown_) in.endTouch(lookFinger_);
    stickDown_ = lookDown_ = false;
    for (Held& h : held_)
        if (h.finger >= 0) {
            in.endTouch(h.finger);
            h = {};
        }
}

}  // namespace engine
