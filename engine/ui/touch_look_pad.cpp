/*
 * Sums the drags of a frame in pending_, from its own finger or other controls, and settle writes
 * the total once, with one zero after motion stops.
 */
#include "engine/ui/touch_look_pad.h"


namespace engine {

void TouchLookPad::look(Vec2 delta) { pending_ = pending_ + delta * unitsPerPixel(); }

void TouchLookPad::settle() {
    const bool moving = pending_ != Vec2{};
    if (!moving && !moving_) return;
    axes.write(pending_ * sensitivity);
    moving_ = moving;
    pending_ = {};
}

void TouchLookPad::describe(Fields& f) {
    TouchControl::describe(f);
    f.field("sensitivity", sensitivity);
}

}  // namespace engine
