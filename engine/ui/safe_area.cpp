#include "engine/ui/safe_area.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeArea::fit() {
    const UiSystem& ui = UiSystem::get();
    // The screen and the insets are what change (a rotation, a resized window); the rest follows from them.
    if (fittedOnce_ && ui.safeArea == fitted_ && ui.screenSize == fittedScreen_) return;
    fittedOnce_ = true;
    fitted_ = ui.safeArea;
    fittedScreen_ = ui.screenSize;
    const Canvas* c = gameObject().getInParent<Canvas>();
    auto& r = RectTransform::of(gameObject());
    const Vec2 canvas = c ? c->size() : ui.screenSize;
    const Vec2 parent = r.parentSize();
    const float scale = c ? c->scaleFactor() : 1.0f;
    const float units = scale > 0 ? 1.0f / scale : 1.0f;
    const Vec2 spill = (canvas - parent) * 0.5f;  // canvas beyond the parent on each side
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {};
    r.setOffsetMin(Vec2{fitted_.left * units, fitted_.bottom * units} - spill);
    r.setOffsetMax(spill - Vec2{fitted_.right * units, fitted_.top * units});
}

}  // namespace engine
