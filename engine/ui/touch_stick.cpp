/*
 * Reads a thumb's offset from where it landed: press fixes the centre that drag measures from, and
 * letGo puts the drawing back and zeroes the axes.
 */
#include "engine/ui/touch_stick.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

void TouchStick::press(Vec2 p) {
    centre_ = p;
    if (RectTransform* b = base.get()) {
        // Recorded only on the first press, before the base is moved, so later presses cannot
        // mistake a landing point for the rest position.
        if (!restKnown_) {
            rest_ = b->anchoredPosition;
            restKnown_ = true;
        }
        // From the point of the zone the base is anchored to.
        const Rect zone = reach();
        const Vec2 anchor{zone.x + zone.width * b->anchorMin.x, zone.y + zone.height * b->anchorMin.y};
        b->anchoredPosition = (p - anchor) * unitsPerPixel();
    }
    write({});
}

// The 0.99 cap keeps 1 - dz above zero, as drag divides by it.
float TouchStick::clampedDeadZone() const { return std::fmin(std::fmax(deadZone, 0.0f), 0.99f); }

void TouchStick::drag(Vec2 p, Vec2) {
    Vec2 offset = (p - centre_) * unitsPerPixel();
    const float r = radius > 0 ? radius : 1.0f;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    if (length > r) offset = offset * (r / length);
    if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
    const float share = std::fmin(length / r, 1.0f);
    const float dz = clampedDeadZone();
    if (share <= dz) {
        write({});
        return;
    }
    // Past the dead zone the deflection grows from 0, so there is no jump at its edge.
    const float scaled = (share - dz) / (1 - dz);
    // With radius 110 and dead zone 0.15, an offset of 55 gives share 0.5 and scaled 0.41;
    // dividing by share * r first makes the offset a unit direction.
    write(offset * (scaled / (share * r)));
}

void TouchStick::letGo() {
    if (RectTransform* b = base.get(); b && restKnown_) b->anchoredPosition = rest_;
    if (RectTransform* k = knob.get()) k->anchoredPosition = {};
    write({});
}

void TouchStick::write(Vec2 v) {
    // Only a repeated zero is skipped; a steady deflection is written again on each drag.
    if (v == value_ && v == Vec2{}) return;
    value_ = v;
    axes.write(v);
}

void TouchStick::describe(Fields& f) {
    TouchControl::describe(f);
    f.field("radius", radius).field("deadZone", deadZone).field("x", value_.x).field("y", value_.y);
}

}  // namespace engine
