// The UI event system: owner of the selected widget (the UI focus) and the
// entry point for pointer and key events.
//
// Pointer events can name their target object directly (tests, bots,
// scenarios) or give a screen point that is hit-tested against the canvases.
// A click is a press and a release on the same object; buttons and toggles act
// on the click, pointer-down handlers on the press. Key events act on the
// selected widget: submit presses it, cancel backs out, move navigates.
//
// The scene holds one EventSystem; current() is the most recently enabled one
// of the current engine.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Canvas;
class GameObject;

class EventSystem : public Component {
public:
    /// Selected when the event system is enabled with nothing selected.
    Ref<GameObject> firstSelectedGameObject;
    /// When false, submit, cancel and move are ignored.
    bool sendNavigationEvents = true;
    /// Engine input drives the focus: "Submit", "Cancel", and the "Horizontal"
    /// and "Vertical" axes (a held direction repeats).
    bool readsKeyInput = true;
    /// Engine input presses widgets: mouse button 0 at the pointer and touches.
    /// Off headless, where bots press widgets by object; the window turns it on.
    bool readsPointerInput = false;

    /// The event system of the current engine, or null.
    static EventSystem* current();

    // --- selection ------------------------------------------------------------
    /// The selected object, or null (also once it has been destroyed).
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    /// Deselects the old object and selects `object` (null clears the selection).
    /// Selecting from inside a select or deselect callback is refused with a log line.
    void setSelectedGameObject(GameObject* object);

    // --- pointer events on a given object --------------------------------------
    /// Press on `target`: the selection moves to the pressed widget (or is
    /// cleared), then pointer-down handlers run. False if nobody handled it.
    bool pointerDown(GameObject& target, int32_t button = 0);
    /// Release over `target` (null: over nothing); a click follows when the
    /// release is over the object that took the press.
    bool pointerUp(GameObject* target, int32_t button = 0);
    /// Press and release on `target`. False if nothing handled either.
    bool click(GameObject& target, int32_t button = 0);

    // --- pointer events at a screen point ------------------------------------------
    /// The topmost UI object that takes pointer hits at `screenPoint`, or null;
    /// with `above`, only on canvases sorted above that order.
    GameObject* raycast(Vec2 screenPoint, int32_t above = INT32_MIN) const;
    bool pointerDownAt(Vec2 screenPoint, int32_t button = 0);
    bool pointerUpAt(Vec2 screenPoint, int32_t button = 0);
    bool clickAt(Vec2 screenPoint, int32_t button = 0);

    // --- key events ----------------------------------------------------------------
    /// Submits the selected widget (presses a button, flips a toggle, opens a dropdown).
    bool submit();
    bool cancel();
    /// Navigates from the selected widget (sliders take their own axis).
    bool move(MoveDirection direction);
    /// A key by name: "Submit", "Cancel", "Up", "Down", "Left", "Right".
    /// Unknown names log a line and do nothing.
    bool key(std::string_view name);
    /// A component took this frame's key presses as its own (a key being
    /// bound): the engine input then submits, cancels and moves nothing this frame.
    void useKeysThisFrame();
    bool keysUsedThisFrame() const;

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "EventSystem"; }

private:
    int64_t keysUsedInFrame_ = -1;
    bool press(GameObject& target, Vec2 position, int32_t button);
    bool release(GameObject* target, Vec2 position, int32_t button);
    Ref<GameObject> selected_;
    Ref<GameObject> pressed_;       // the object whose handler took the press
    Ref<GameObject> clickTarget_;   // the click handler under the press
    bool selecting_ = false;
};

}  // namespace engine
