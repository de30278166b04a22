// The UI service of an engine: the screen size the canvases are laid out on
// and the registries of live canvases, event systems and selectables.
// Reached through UiSystem::get().
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;
class EventSystem;
class Selectable;

class UiSystem : public Service {
public:
    static constexpr ServiceOrder order = ServiceOrder::UI;
    /// Screen size in pixels; a window backend keeps it up to date.
    Vec2 screenSize{1280, 720};

    /// The UI service of the current engine (created on first use).
    static UiSystem& get() { return Engine::current().service<UiSystem>(); }

    /// The most recently enabled event system that is still enabled, or null.
    EventSystem* currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.back(); }
    /// Enabled root and nested canvases, in the order they were enabled.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    /// Enabled selectables on active objects, in creation order.
    const std::vector<Selectable*>& selectables() const { return selectables_; }

    /// Seconds a held direction waits before it repeats, then between repeats (real time).
    float moveRepeatDelay = 0.5f;
    float moveRepeatRate = 0.1f;

    /// Turns the frame's engine input into UI events for the current event
    /// system (see EventSystem::readsKeyInput and readsPointerInput).
    void afterTicks() override;

private:
    friend class Canvas;
    friend class EventSystem;
    friend class Selectable;
    static UiSystem* find() { return Engine::exists() ? Engine::current().findService<UiSystem>() : nullptr; }
    std::vector<Canvas*> canvases_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Selectable*> selectables_;
    int32_t heldMove_ = -1;  // MoveDirection held on the last frame, -1 for none
    double nextMoveAt_ = 0;
};

}  // namespace engine
