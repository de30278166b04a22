// The base of every widget the player can focus and operate: buttons,
// toggles, sliders, dropdowns. It carries the interactable flag, the
// navigation links that keyboard and gamepad moves follow, and the selection
// (UI focus) handling.
#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class Selectable;

struct Navigation {
    enum class Mode {
        None,       // never reached by moves, not selected by a press
        Automatic,  // Up/Left: the previous widget in creation order, Down/Right: the next
        Explicit,   // only the links below
    };
    Mode mode = Mode::Automatic;
    Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
public:
    bool interactable = true;
    Navigation navigation;

    /// Own flag, enabled on an active object, and no canvas group above forbidding it.
    bool isInteractable() const;
    /// The current event system's selected object is this widget's object.
    bool isSelected() const;
    /// Held down by a pointer that has not been released yet.
    bool isPressed() const { return pressed_; }
    /// Makes this widget the current event system's selection.
    void select();
    /// The widget a move in `direction` leads to, or null.
    Selectable* findSelectable(MoveDirection direction) const;
    /// Creation order, for automatic navigation.
    uint64_t creationOrder() const { return order_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onSelect() override {}
    void onDeselect() override { pressed_ = false; }
    void onMove(MoveDirection direction) override;

    void onEnable() override;
    void onDisable() override;

protected:
    Selectable();
    void describeSelectable(Fields& f);

private:
    uint64_t order_;
    bool pressed_ = false;
};

}  // namespace engine
