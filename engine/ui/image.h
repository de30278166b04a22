// A picture on a canvas. A Filled image shows `fillAmount` of itself (health
// and experience bars, heat gauges); the amount is always within 0..1.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // sprite name; empty shows a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1; a NaN is refused with a log line.
    void setFillAmount(float amount);

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "Image"; }

private:
    float fillAmount_ = 1;
};

}  // namespace engine
