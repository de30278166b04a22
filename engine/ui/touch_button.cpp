/*
 * Mirrors a finger's hold onto the touch layer: hold sends the same on or off state to each output
 * that is set, while drags go to the optional look pad.
 */
#include "engine/ui/touch_button.h"

#include "engine/input/touch_input.h"
#include "engine/ui/touch_look_pad.h"

namespace engine {

void TouchButton::drag(Vec2, Vec2 delta) {
    if (TouchLookPad* pad = look.get()) pad->look(delta);
}

void TouchButton::hold(bool on) {
    if (!button.empty()) TouchInput::setButton(button, on);
    if (!key.empty()) TouchInput::setKey(key, on);
    if (mouse >= 0) TouchInput::setMouseButton(mouse, on);
}

void TouchButton::describe(Fields& f) {
    TouchControl::describe(f);
    f.field("button", button).field("key", key).field("mouse", mouse);
}

}  // namespace engine
