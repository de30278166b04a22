// Clips a UI subtree to a rectangle: the children of an object with an
// enabled RectMask show, and take pointer hits, only inside that object's
// rectangle (and inside every mask above it). Panels that slide or pop out
// carry one, so what they hold does not hang out past their edge while they
// are closed or on the way.
#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;

class RectMask : public Component {
public:
    /// The screen rectangle the masks above `object` (not its own) leave it;
    /// none when no enabled mask lies above it. An empty rectangle shows nothing.
    static std::optional<Rect> clipAbove(const GameObject& object);
    /// `screenPoint` lies inside every enabled mask above `object`.
    static bool showsAt(const GameObject& object, Vec2 screenPoint);
    /// The overlap of two rectangles (zero-sized where they do not meet).
    static Rect intersect(Rect a, Rect b);
};

}  // namespace engine
