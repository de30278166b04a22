// The UI service of an engine: the screen size the canvases are laid out on
// and the registries of live canvases, event systems and selectables.
// Reached through UiSystem::get().
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class EventSystem;
class Selectable;
class TouchControl;
struct Touch;

/// Edges of the screen the display keeps for itself (a notch, rounded
/// corners, the system bars), in screen pixels.
struct SafeAreaInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const SafeAreaInsets&) const = default;
};

class UiSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::UI;
    /// Screen size in pixels; a window backend keeps it up to date.
    Vec2 screenSize{1280, 720};
    /// A point of the 1920 x 1080 reference screen (a scenario's fingers) on the screen as it
    /// is now, scaled along each axis.
    Vec2 fromReferenceScreen(Vec2 p) const { return {p.x * screenSize.x / 1920, p.y * screenSize.y / 1080}; }
    /// The display's safe area; the touch controls keep inside it.
    SafeAreaInsets safeArea;
    /// The on-screen touch controls are shown; a desk window turns them off.
    bool touchControlsShown = true;
    /// The screen is a touch screen (a phone, the window in phone mode, a run
    /// played by fingers): every event system takes the fingers' presses, as
    /// EventSystem::readsPointerInput would have it.
    bool touchScreen = false;

    /// The UI service of the current engine (created on first use).
    static UiSystem& get() { return Engine::current().service<UiSystem>(); }

    /// The most recently enabled event system that is still enabled, or null.
    EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }
    /// Enabled root and nested canvases, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    /// Root canvases on active objects in the order they are drawn: lowest sorting order
    /// first and, among equals, in the order they were enabled (so the last lies on top).
    /// Kept from call to call: a frame's drawing and a finger's press take no heap.
    const std::vector<Canvas*>& rootCanvasesInDrawOrder();
    /// Enabled selectables on active objects, in creation order.
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    /// Enabled touch controls on active objects, in the order they were enabled.
    const std::vector<TouchControl*>& touchControls() const { return touchControls_; }
    /// The control that finger `fingerId` holds, or null.
    TouchControl* touchControlOf(int32_t fingerId) const;

    /// Seconds a held direction waits before it repeats, then between repeats (real time).
    float moveRepeatDelay = 0.5f;
    float moveRepeatRate = 0.1f;

    /// Turns the frame's engine input into UI events for the current event
    /// system (see EventSystem::readsKeyInput and readsPointerInput).
    void afterTicks() override;
    /// Hands the frame's touches to the touch controls: a finger going down
    /// takes the control under it, its moves and its lift go to that control.
    void routeFingers(const std::vector<Touch>& touches);

private:
    friend class Canvas;
    friend class EventSystem;
    friend class Selectable;
    friend class TouchControl;
    static UiSystem* find() { return Engine::exists() ? Engine::current().findService<UiSystem>() : nullptr; }
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> drawOrder_;  // rootCanvasesInDrawOrder's list
    std::vector<EventSystem*> eventSystems_;
    std::vector<Selectable*> selectables_;
    std::vector<TouchControl*> touchControls_;
    // Fingers down and the control each took (null: it went down on none, or
    // its control went away); ten, as many as a phone reports.
    struct Finger {
        bool down = false;
        bool onControl = false;  // it went down on a control (which may have gone since)
        int32_t id = 0;
        TouchControl* control = nullptr;
    };
    std::array<Finger, 10> fingers_{};
    // This frame's fingers that went down on a control or lifted from one: the
    // event system leaves them alone.
    std::array<int32_t, 20> took_{};
    size_t tookCount_ = 0;
    bool tookFinger(int32_t fingerId) const;
    TouchControl* controlAt(Vec2 screenPoint) const;
    void forgetTouchControl(TouchControl& c);
    int32_t heldMove_ = -1;  // MoveDirection held on the last frame, -1 for none
    double nextMoveAt_ = 0;
};

}  // namespace engine
