/*
 * Overlaps the screen rectangles of the enabled masks among an object's ancestors into one clip,
 * which showsAt tests points against.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

Rect RectMask::intersect(Rect a, Rect b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Without the clamp a miss would go negative: spans 0..10 and 20..30 give x0 = 20, x1 = 10,
    // width -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Rect> RectMask::clipAbove(const GameObject& object) {
    std::optional<Rect> clip;
    for (const Transform* t = object.transform().parent(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        const auto* mask = o.get<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const Rect r = RectTransform::screenRectOf(o);
        // The first mask sets the clip, since overlapping with a default zero-sized Rect would
        // leave no area.
        clip = clip ? intersect(*clip, r) : r;
    }
    return clip;
}

bool RectMask::showsAt(const GameObject& object, Vec2 screenPoint) {
    const std::optional<Rect> clip = clipAbove(object);
    return !clip || clip->contains(screenPoint);
}

}  // namespace engine
