/*
 * Keeps a slider's value inside its range and steps it on keyboard or gamepad moves. Changes to
 * the value, the range and the whole-number mode all end in set(), which rejects NaN, clamps, and
 * notifies only if the stored value differs. Range setters store their new bound first and then
 * push the old value through set() again.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

float Slider::clampValue(float v) const {
    // A range given upside down still clamps instead of failing.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (!whole_) return v;
    // Rounding must not leave the range: take the nearest whole number inside
    // it, and with none there keep the clamped value.
    const float r = std::round(v);
    // With a range of 0 to 2.6, 2.6 rounds to 3, which is outside, so 2 is returned. With 0.2 to
    // 0.8, 0.7 rounds to 1, but floor gives 0, below the range, so 0.7 stays.
    if (r > hi) return std::floor(hi) >= lo ? std::floor(hi) : v;
    if (r < lo) return std::ceil(lo) <= hi ? std::ceil(lo) : v;
    return r;
}

void Slider::set(float v, bool notify) {
    // NaN has to be stopped here: it compares unequal to everything, so the equality test below
    // would count it as a change every time.
    if (std::isnan(v)) {
        log("Slider on \"" + gameObject().name + "\": value NaN ignored");
        return;
    }
    const float next = clampValue(v);
    // Compared after clamping, so pushing further past an end the value already sits on notifies
    // nobody.
    if (next == value_) return;
    // Stored before the listeners run, so one that reads value() sees the new number.
    value_ = next;
    if (notify) onValueChanged.invoke(value_);
}

void Slider::setMinValue(float v) {
    if (std::isnan(v)) {
        log("Slider on \"" + gameObject().name + "\": minimum NaN ignored");
        return;
    }
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    if (std::isnan(v)) {
        log("Slider on \"" + gameObject().name + "\": maximum NaN ignored");
        return;
    }
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    set(value_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // An upside-down range works too: minimum 10, maximum 0 and value 4 give -6 / -10 = 0.6.
    return clamp01((value_ - min_) / (max_ - min_));
}

// The unclamped result is caught by set(): 1.5 on a range of 0 to 10 gives 15, stored as 10.
void Slider::setNormalizedValue(float t) { setValue(lerpUnclamped(min_, max_, t)); }

void Slider::onMove(MoveDirection dir) {
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool alongAxis = horizontal ? (dir == MoveDirection::Left || dir == MoveDirection::Right)
                                      : (dir == MoveDirection::Up || dir == MoveDirection::Down);
    // An explicit link on that side wins over stepping the value.
    if (!alongAxis || !isInteractable() ||
        (navigation.mode == Navigation::Mode::Explicit && findSelectable(dir))) {
        Selectable::onMove(dir);
        return;
    }
    const bool increasing = dir == MoveDirection::Right || dir == MoveDirection::Up;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
    // Right on a RightToLeft slider is both increasing and reversed, so the value goes down by one
    // step.
    setValue(value_ + (increasing != reversed ? step : -step));
}

void Slider::describe(Fields& f) {
    describeSelectable(f);
    f.field("value", value_).field("minValue", min_).field("maxValue", max_).field("wholeNumbers", whole_);
}

}  // namespace engine
