#include "engine/ui/touch_key.h"

#include "engine/core/log.h"
#include "engine/input/touch_input.h"

namespace engine {

void TouchKey::onPointerDown(const PointerEvent& e) {
    if (e.button != 0) return;  // a finger is the primary pointer
    press({});
}

// A finger that holds the key lets go when it lifts, not when the event system's pointer does.
void TouchKey::onPointerUp(const PointerEvent&) {
    if (!TouchControl::held()) hold(false);
}

void TouchKey::press(Vec2) {
    if (key.empty()) {
        log(gameObject().name + ": TouchKey has no key to press");
        return;
    }
    hold(true);
}

void TouchKey::onDisable() {
    TouchControl::onDisable();
    hold(false);
}

void TouchKey::hold(bool on) {
    if (held_ == on) return;
    held_ = on;
    TouchInput::setKey(key, on);
}

void TouchKey::describe(Fields& f) { f.field("key", key).field("held", held_); }

}  // namespace engine
