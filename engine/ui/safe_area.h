// Fits a screen's widgets to the display: the object covers the whole
// canvas (whatever rectangle its parent has, centred on the canvas as a
// play screen is) inside the display's safe area (UiSystem::safeArea), so
// widgets anchored to its edges are never under a notch, a rounded corner
// or a gesture bar, nor cut by the screen's edge. Follows changes of the
// screen and the insets every frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_system.h"

namespace engine {

class SafeArea : public Behaviour {
public:
    void onEnable() override { fit(); }
    void tick() override { fit(); }

private:
    void fit();
    SafeAreaInsets fitted_;
    Vec2 fittedCanvas_, fittedParent_;
};

}  // namespace engine
