#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
float& axisOf(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

GameObject* parentObject(const GameObject& o) {
    Transform* p = o.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// The canvas that defines this object's size directly: a root canvas on the object itself.
const Canvas* ownRootCanvas(const GameObject& o) {
    const Canvas* c = o.get<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Vec2 sizeOf(const GameObject& o) {
    if (const Canvas* c = ownRootCanvas(o)) return c->size();
    if (const auto* rt = o.get<RectTransform>()) return rt->size();
    if (const GameObject* p = parentObject(o)) return sizeOf(*p);  // fills its parent
    return {};
}

// Where an object's pivot lies on the screen and how many pixels one local unit spans.
struct Frame {
    Vec2 origin;
    Vec2 scale{1, 1};
};

// An object's place on the screen, worked out in one walk from the top of its
// hierarchy down, each level looked at once: its pivot's frame, its size, the
// pivot of its rectangle and the one its children measure from, and whether
// a canvas lies at or above it.
struct Placed {
    Frame frame;
    Vec2 size;
    Vec2 pivot{0.5f, 0.5f}, childPivot{0.5f, 0.5f};
    bool underCanvas = false;
};

Placed place(const GameObject& o) {
    const GameObject* p = parentObject(o);
    const Placed above = p ? place(*p) : Placed{};
    const auto* canvas = o.get<Canvas>();
    const auto* rt = o.get<RectTransform>();
    Placed out;
    out.underCanvas = above.underCanvas || canvas;
    if (canvas && !above.underCanvas) {  // a root canvas: the screen
        const float s = canvas->scaleFactor();
        out.size = canvas->size();
        out.frame = {out.size * (s * 0.5f), {s, s}};
        return out;
    }
    if (!rt) {  // fills its parent, whose rectangle it has; its children measure from its middle
        out.frame = above.frame;
        out.size = above.size;
        out.pivot = above.pivot;
        return out;
    }
    out.size = mul(above.size, rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
    out.pivot = out.childPivot = rt->pivot;
    if (!p) return out;
    const Vec2 anchorRef{rt->anchorMin.x + (rt->anchorMax.x - rt->anchorMin.x) * rt->pivot.x,
                         rt->anchorMin.y + (rt->anchorMax.y - rt->anchorMin.y) * rt->pivot.y};
    const Vec2 local = mul(above.size, anchorRef - above.childPivot) + rt->anchoredPosition;
    const Vec3 ls = o.transform().localScale;
    out.frame = {above.frame.origin + mul(above.frame.scale, local), mul(above.frame.scale, {ls.x, ls.y})};
    return out;
}

}  // namespace

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = object.get<RectTransform>()) return *rt;
    return object.add<RectTransform>();
}

Vec2 RectTransform::parentSize() const {
    const GameObject* p = parentObject(gameObject());
    return p ? sizeOf(*p) : Vec2{};
}

Vec2 RectTransform::size() const {
    if (const Canvas* c = ownRootCanvas(gameObject())) return c->size();
    return mul(parentSize(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = axis == RectAxis::Horizontal ? 0 : 1;
    Vec2 spread = mul(parentSize(), anchorMax - anchorMin);
    // Solves the size rule for sizeDelta, using the parent's size at this moment: in a parent 400
    // wide with anchors 0 and 1, a width of 300 stores -100.
    axisOf(sizeDelta, a) = size - axisOf(spread, a);
}

void RectTransform::setSize(Vec2 size) {
    setSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    setSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

void RectTransform::setInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool farEdge = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = farEdge ? 1.0f : 0.0f;
    axisOf(anchorMin, a) = anchor;
    axisOf(anchorMax, a) = anchor;
    axisOf(sizeDelta, a) = size;
    const float p = axisOf(pivot, a);
    // Places the pivot so that the edge lands on the inset. With size 100, pivot 0.5 and inset 10,
    // Left stores 60 and Right stores -60.
    axisOf(anchoredPosition, a) = farEdge ? -inset - size * (1 - p) : inset + size * p;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - mul(sizeDelta, pivot); }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + mul(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    sizeDelta = sizeDelta - d;
    // Shifting the pivot as well keeps the opposite corner still. With pivot 0.5, sizeDelta 100
    // and position 0, moving offsetMin from -50 to -30 gives sizeDelta 80 and position 10, so
    // offsetMax stays 50.
    anchoredPosition = anchoredPosition + mul(d, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    sizeDelta = sizeDelta + d;
    anchoredPosition = anchoredPosition + mul(d, pivot);
}

Rect RectTransform::screenRect() const { return screenRectOf(gameObject()); }

Rect RectTransform::screenRectOf(const GameObject& object) {
    const Placed at = place(object);
    const Frame& f = at.frame;
    const Vec2 s = at.size, pv = at.pivot;
    const Rect r{-pv.x * s.x, -pv.y * s.y, s.x, s.y};
    return {f.origin.x + r.x * f.scale.x, f.origin.y + r.y * f.scale.y, r.width * f.scale.x, r.height * f.scale.y};
}

void RectTransform::describe(Fields& f) {
    f.field("anchorMin.x", anchorMin.x).field("anchorMin.y", anchorMin.y);
    f.field("anchorMax.x", anchorMax.x).field("anchorMax.y", anchorMax.y);
    f.field("pivot.x", pivot.x).field("pivot.y", pivot.y);
    f.field("anchoredPosition.x", anchoredPosition.x).field("anchoredPosition.y", anchoredPosition.y);
    f.field("sizeDelta.x", sizeDelta.x).field("sizeDelta.y", sizeDelta.y);
}

}  // namespace engine
