/*
 * Keeps the one-finger bookkeeping that concrete controls build on: fingerDown claims the control,
 * fingerMove forwards drags only while it is claimed, and fingerUp ends the claim once, so press
 * and letGo stay paired.
 */
#include "engine/ui/touch_control.h"

#include "engine/core/game_object.h"
#include "engine/input/touch_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

void TouchAxes::write(Vec2 value) const {
    TouchInput::setAxis(horizontal, value.x);
    TouchInput::setAxis(vertical, value.y);
}

void TouchControl::fingerDown(int32_t fingerId, Vec2 screenPoint) {
    if (held_) return;
    held_ = true;
    finger_ = fingerId;
    showPressed(true);
    press(screenPoint);
}

void TouchControl::fingerMove(Vec2 screenPoint, Vec2 delta) {
    if (held()) drag(screenPoint, delta);
}

void TouchControl::fingerUp() {
    if (!held_) return;
    held_ = false;
    showPressed(false);
    letGo();
}

void TouchControl::showPressed(bool on) {
    Image* f = face.get();
    if (!f) return;
    if (on) {
        // Saved at each press, so a colour set while the finger is down is lost on release.
        idleColor_ = f->color;
        f->color = pressedColor;
    } else {
        f->color = idleColor_;
    }
}

float TouchControl::unitsPerPixel() const {
    const Canvas* c = gameObject().getInParent<Canvas>();
    const float s = c ? c->scaleFactor() : 1.0f;
    // A canvas scale of 2 gives 0.5 units per pixel.
    return s > 0 ? 1.0f / s : 1.0f;
}

void TouchControl::onEnable() { UiSystem::get().touchControls_.push_back(this); }

void TouchControl::onDisable() {
    // Must come first: a control disabled under a finger still releases its outputs through letGo.
    fingerUp();
    if (UiSystem* ui = UiSystem::find()) ui->forgetTouchControl(*this);
}

void TouchControl::describe(Fields& f) { f.field("rank", rank).field("held", held_).field("finger", finger_); }

}  // namespace engine
