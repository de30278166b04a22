#include "engine/ui/ui_system.h"

#include <cmath>
#include <utility>

#include "engine/input/input_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/touch_control.h"

// The registries are filled and emptied by the widgets' enable and disable
// callbacks (canvas.cpp, event_system.cpp, selectable.cpp).

namespace engine {

namespace {

MoveDirection heldDirection(const InputSystem& in) {
    const float h = in.axis("Horizontal"), v = in.axis("Vertical");
    if (h == 0 && v == 0) return MoveDirection::None;
    if (std::fabs(h) >= std::fabs(v)) return h > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

const std::vector<Canvas*>& UiSystem::rootCanvasesInDrawOrder() {
    drawOrder_.clear();
    for (Canvas* c : canvases_)
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) drawOrder_.push_back(c);
    // An insertion sort: stable, in place, and there are only a few canvases.
    for (size_t i = 1; i < drawOrder_.size(); ++i)
        for (size_t j = i; j > 0 && drawOrder_[j - 1]->sortingOrder > drawOrder_[j]->sortingOrder; --j)
            std::swap(drawOrder_[j - 1], drawOrder_[j]);
    return drawOrder_;
}

TouchControl* UiSystem::touchControlOf(int32_t fingerId) const {
    for (const Finger& f : fingers_)
        if (f.down && f.id == fingerId) return f.control;
    return nullptr;
}

namespace {

int32_t sortingOrderOf(const GameObject& o) {
    Canvas* c = o.getInParent<Canvas>();
    return c ? c->rootCanvas().sortingOrder : 0;
}

}  // namespace

TouchControl* UiSystem::controlAt(Vec2 p) const {
    TouchControl* best = nullptr;
    for (TouchControl* c : touchControls_) {
        if (c->held() || !c->gameObject().activeInHierarchy() || !c->reach().contains(p)) continue;
        if (!best || c->rank >= best->rank) best = c;
    }
    // A widget of a canvas drawn over the control's (a menu, an overlay) takes the finger instead.
    if (best)
        if (const EventSystem* es = currentEventSystem(); es && es->raycast(p, sortingOrderOf(best->gameObject())))
            return nullptr;
    return best;
}

void UiSystem::forgetTouchControl(TouchControl& c) {
    std::erase(touchControls_, &c);
    for (Finger& f : fingers_)
        if (f.control == &c) f.control = nullptr;
}

bool UiSystem::tookFinger(int32_t fingerId) const {
    for (size_t i = 0; i < tookCount_; ++i)
        if (took_[i] == fingerId) return true;
    return false;
}

void UiSystem::routeFingers(const std::vector<Touch>& touches) {
    tookCount_ = 0;
    auto took = [this](int32_t id) {
        if (tookCount_ < took_.size()) took_[tookCount_++] = id;
    };
    for (const Touch& t : touches) {
        Finger* slot = nullptr;
        for (Finger& f : fingers_)
            if (f.down && f.id == t.fingerId) slot = &f;
        if (t.phase == TouchPhase::Began && !slot) {
            for (Finger& f : fingers_)
                if (!f.down && !slot) slot = &f;
            if (!slot) continue;  // an eleventh finger drives nothing
            slot->down = true;
            slot->id = t.fingerId;
            slot->control = controlAt(t.position);
            slot->onControl = slot->control != nullptr;
            if (slot->control) {
                took(t.fingerId);
                slot->control->fingerDown(t.fingerId, t.position);
            }
            continue;
        }
        if (!slot) continue;
        TouchControl* c = slot->control;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (slot->onControl) took(t.fingerId);
            *slot = {};
            if (c) c->fingerUp();
        } else if (c && t.phase == TouchPhase::Moved) {
            c->fingerMove(t.position, t.deltaPosition);
        }
    }
    // Settling may switch a control off, which takes it out of the list: the
    // next one then stands where it stood and is settled in its turn.
    for (size_t i = 0; i < touchControls_.size();) {
        TouchControl* c = touchControls_[i];
        c->settle();
        if (i < touchControls_.size() && touchControls_[i] == c) ++i;
    }
}

void UiSystem::afterTicks() {
    auto* in = Engine::current().findService<InputSystem>();
    if (in) routeFingers(in->touches());
    if (!currentEventSystem() || !in) return;

    // A listener may switch the event system off (or another on); every event
    // goes to the one that is current when it is delivered.
    auto pointer = [this]() -> EventSystem* {
        EventSystem* es = currentEventSystem();
        return es && (es->readsPointerInput || touchScreen) ? es : nullptr;
    };
    EventSystem* es = nullptr;
    const Vec3 m = in->mousePosition();
    if (in->keyDown(KeyCode::Mouse0) && (es = pointer())) es->pointerDownAt({m.x, m.y});
    if (in->keyUp(KeyCode::Mouse0) && (es = pointer())) es->pointerUpAt({m.x, m.y});
    for (const Touch& t : in->touches()) {
        if (tookFinger(t.fingerId)) continue;  // a touch control's finger presses nothing else
        if (t.phase == TouchPhase::Began && (es = pointer())) es->pointerDownAt(t.position);
        if (t.phase == TouchPhase::Ended && (es = pointer())) es->pointerUpAt(t.position);
    }

    es = currentEventSystem();
    if (!es || !es->readsKeyInput) return;
    // Keys a component took as its own this frame (a key being bound) are not
    // also the focus's; a direction held on from them repeats as usual.
    const bool used = es->keysUsedThisFrame();
    const MoveDirection dir = heldDirection(*in);
    const double now = Engine::current().clock().realtimePrecise();
    if (dir == MoveDirection::None) {
        heldMove_ = -1;
    } else if (static_cast<int32_t>(dir) != heldMove_) {
        heldMove_ = static_cast<int32_t>(dir);
        nextMoveAt_ = now + moveRepeatDelay;
        if (!used) es->move(dir);
    } else if (now >= nextMoveAt_) {
        nextMoveAt_ = now + moveRepeatRate;
        es->move(dir);
    }
    if (used) return;
    if ((es = currentEventSystem()) && in->buttonDown("Submit")) es->submit();
    if ((es = currentEventSystem()) && in->buttonDown("Cancel")) es->cancel();
}

}  // namespace engine
