#include "engine/ui/touch_look_pad.h"

#include "engine/input/touch_input.h"

namespace engine {

void TouchLookPad::look(Vec2 delta) { pending_ = pending_ + delta * unitsPerPixel(); }

void TouchLookPad::settle() {
    const bool moving = pending_ != Vec2{};
    if (!moving && !moving_) return;
    TouchInput::setAxis(horizontalAxis, pending_.x * sensitivity);
    TouchInput::setAxis(verticalAxis, pending_.y * sensitivity);
    moving_ = moving;
    pending_ = {};
}

void TouchLookPad::describe(Fields& f) {
    TouchControl::describe(f);
    f.field("sensitivity", sensitivity);
}

}  // namespace engine
