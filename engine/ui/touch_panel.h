// The root of a play screen's touch controls. It covers the whole canvas
// (whatever rectangle its parent has, centred on the canvas as a play
// screen is) inside the display's safe area (UiSystem::safeArea), so
// controls laid out against
// its edges are never under a notch or cut by a rounded corner, and it shows
// its controls only where the screen is a touch screen
// (UiSystem::touchControlsShown): at a desk window they are hidden, and a
// control hidden under a finger lets go of what it held.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/ui_system.h"

namespace engine {

class TouchPanel : public Behaviour {
public:
    /// Off for a few controls set in some other widget (they keep its layout and only show or hide).
    bool coverCanvas = true;

    void onEnable() override {
        if (coverCanvas) cover(UiSystem::get());
    }
    void tick() override { fit(); }
    void describe(Fields& f) override;

private:
    void fit();
    void cover(const UiSystem& ui);
    SafeAreaInsets fitted_;
    Vec2 fittedCanvas_, fittedParent_;
    int32_t shown_ = -1;  // the state last given to the children; -1 before the first
};

}  // namespace engine
