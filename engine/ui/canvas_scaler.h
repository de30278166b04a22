// How a canvas grows with the screen. With ScaleWithScreenSize the canvas is
// laid out for `referenceResolution` and scaled to the actual screen, matching
// its width (match 0), its height (match 1) or a blend in between.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 width .. 1 height

    /// Canvas units to pixels on a screen of this size.
    float scaleFor(Vec2 screenSize) const;

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "CanvasScaler"; }
};

}  // namespace engine
