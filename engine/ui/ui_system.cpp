#include "engine/ui/ui_system.h"

#include <cmath>

#include "engine/input/input_system.h"
#include "engine/ui/event_system.h"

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

void UiSystem::afterTicks() {
    auto* in = Engine::current().findService<InputSystem>();
    if (!currentEventSystem() || !in) return;

    // A listener may switch the event system off (or another on); every event
    // goes to the one that is current when it is delivered.
    auto pointer = [this]() -> EventSystem* {
        EventSystem* es = currentEventSystem();
        return es && es->readsPointerInput ? es : nullptr;
    };
    EventSystem* es = nullptr;
    const Vec3 m = in->mousePosition();
    if (in->keyDown(KeyCode::Mouse0) && (es = pointer())) es->pointerDownAt({m.x, m.y});
    if (in->keyUp(KeyCode::Mouse0) && (es = pointer())) es->pointerUpAt({m.x, m.y});
    for (const Touch& t : in->touches()) {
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
