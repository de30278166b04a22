// The rectangle of a UI object, kept beside its Transform.
//
// Layout rules, per axis:
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot in parent = parent rect min + parent size × lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition
// The parent size is the canvas size (screen ÷ scale factor) for the object
// carrying a root Canvas, else the parent's rectangle. An object below a
// canvas that has no RectTransform fills its parent's rectangle.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;

/// An axis-aligned rectangle; (x, y) is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    /// The object's RectTransform, added if it has none.
    static RectTransform& of(GameObject& object);

    /// The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    float width() const { return size().x; }
    float height() const { return size().y; }
    /// Size of the rectangle this one is laid out in.
    Vec2 parentSize() const;

    /// Sets sizeDelta so that the size along `axis` becomes `size`, keeping the anchors.
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    /// Both axes of setSizeWithCurrentAnchors.
    void setSize(Vec2 size);
    /// Anchors the rectangle to one edge of its parent, `inset` from it, `size` long
    /// along that axis (the other axis is left alone).
    void setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    /// Anchors stretched over the whole parent, no offsets.
    void stretchToParent();

    /// Corner offsets from the anchors (lower-left and upper-right).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// The rectangle in screen pixels, for objects under a screen-space canvas
    /// (rotation is not taken into account; local scale is).
    Rect screenRect() const;
    /// The screen rectangle of any object under a canvas; one without a
    /// RectTransform covers its parent's.
    static Rect screenRectOf(const GameObject& object);

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "RectTransform"; }
};

}  // namespace engine
