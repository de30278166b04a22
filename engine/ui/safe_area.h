// Fits a screen's widgets to the display: the object covers the whole
// canvas (whatever rectangle its parent has, centred on the canvas as a
// play screen is) inside the display's safe area (UiSystem::safeArea), so
// widgets anchored to its edges are never under a notch, a rounded corner
// or a gesture bar, nor cut by the screen's edge. Follows changes of the
// screen's size and of the insets, looked at every frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_system.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    void onEnable() override {
        fittedOnce_ = false;  // its parent may have changed while it was away
        fit();
    }
    void tick() override { fit(); }

private:
    void fit();
    SafeAreaInsets fitted_;
    Vec2 fittedScreen_;
    bool fittedOnce_ = false;
};

}  // namespace engine
