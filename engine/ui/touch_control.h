// One control of the on-screen touch controls (stick, look pad, buttons). A
// finger takes the control it goes down on and keeps it until it lifts:
// sliding onto another control presses nothing, and a stick follows its
// finger anywhere on the screen. The UI service hands every finger of the
// engine's touches to its control (see UiSystem::routeFingers); where
// controls overlap, the higher `rank` takes the finger, then the control
// enabled last, and a widget of a canvas drawn over the control's (a menu, an
// overlay) takes the finger instead. A control switched off or hidden under
// its finger lets go of whatever it held, and that finger drives nothing
// more until it lifts.
//
// While a finger holds it, the control's `face` image shows `pressedColor`.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Image;

/// Two touch-layer axes that a control writes together (the stick's move, the look pad's turn).
struct TouchAxes {
    std::string horizontal, vertical;
    void write(Vec2 value) const;
};

/// The rank of the stick's and the look pad's zones, under the buttons.
inline constexpr int32_t kTouchZoneRank = 0;

class TouchControl : public Behaviour {
public:
    /// Buttons lie over the stick and look zones: rank 1 against 0.
    int32_t rank = 1;
    /// The image that shows the pressed state (usually the control's own); none shows nothing.
    Ref<Image> face;
    Color pressedColor{1, 1, 1, 0.75f};

    /// A finger holds the control.
    bool held() const { return held_; }
    int32_t finger() const { return finger_; }
    /// Where a finger may take the control, in screen pixels: its rectangle.
    Rect reach() const { return RectTransform::screenRectOf(gameObject()); }

    // The UI service's side.
    void fingerDown(int32_t fingerId, Vec2 screenPoint);
    void fingerMove(Vec2 screenPoint, Vec2 delta);
    void fingerUp();
    /// Once a frame, after every finger has been handed out.
    virtual void settle() {}

    void onEnable() override;
    void onDisable() override;
    void describe(Fields& f) override;
    /// Canvas units in one screen pixel, so that sizes hold on any screen.
    float unitsPerPixel() const;

protected:
    virtual void press(Vec2 screenPoint) = 0;
    virtual void drag(Vec2 screenPoint, Vec2 delta) = 0;
    virtual void letGo() = 0;

private:
    void showPressed(bool on);
    bool held_ = false;
    int32_t finger_ = 0;
    Color idleColor_;
};

}  // namespace engine
