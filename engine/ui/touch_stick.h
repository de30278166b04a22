// The movement stick of the touch controls. Its object is the zone a thumb
// may go down in (the left part of the screen); the stick appears under the
// thumb where it lands and reads the thumb's offset from there: nothing
// within the dead zone, then growing to full deflection at `radius`, and
// held there beyond it. The two axes go to the touch layer while the thumb
// moves and back to 0 when it lifts.
//
// `base` and `knob` (optional) draw it: the base is a child of the zone with
// one anchor point, the knob a child of the base. At rest the base waits
// where it was built; under a thumb it moves to the landing point and the knob follows the
// offset, never further than the radius.
#pragma once
#include "engine/ui/touch_control.h"

namespace engine {

class TouchStick : public TouchControl {
public:
    TouchStick() { rank = kTouchZoneRank; }

    TouchAxes axes{"Horizontal", "Vertical"};
    float radius = 110;        // canvas units of thumb travel to full deflection
    float deadZone = 0.15f;    // share of the radius that reads as centred
    /// The dead zone as it is read: from 0 up to just under the whole radius.
    float clampedDeadZone() const;
    Ref<RectTransform> base, knob;

    /// The deflection last written, each axis in -1..1.
    Vec2 value() const { return value_; }

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchStick"; }

protected:
    void press(Vec2 screenPoint) override;
    void drag(Vec2 screenPoint, Vec2 delta) override;
    void letGo() override;

private:
    void write(Vec2 v);
    Vec2 centre_, value_, rest_;
    bool restKnown_ = false;
};

}  // namespace engine
