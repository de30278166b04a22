#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // A degenerate screen or reference would give a zero or infinite scale.
    if (!(screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1.0f;
    const float w = screen.x / referenceResolution.x;
    const float h = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(w, h);
    case ScreenMatchMode::Shrink: return std::max(w, h);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps a half match symmetric between doubling and halving.
    const float blended = lerp(std::log2(w), std::log2(h), matchWidthOrHeight);
    return std::exp2(blended);
}

void CanvasScaler::describe(Fields& f) {
    f.field("scaleFactor", scaleFactor);
    f.field("referenceResolution.x", referenceResolution.x).field("referenceResolution.y", referenceResolution.y);
    f.field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
