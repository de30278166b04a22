// A value between minValue and maxValue. The value is always clamped to the
// range and, with wholeNumbers, rounded (halves away from zero) to the nearest
// whole number inside the range, when there is one. onValueChanged runs only
// when the stored value actually changes.
#pragma once
#include "engine/ui/selectable.h"
#include "engine/ui/signal.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    Signal<float> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    /// Range changes re-clamp the value (and notify if that changes it).
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    /// The value as 0..1 of the range (0 for an empty range).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// Moves along the slider's axis step the value (a tenth of the range, or 1
    /// with whole numbers); other moves navigate away.
    void onMove(MoveDirection direction) override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Slider"; }

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace engine
