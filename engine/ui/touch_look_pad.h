// The look pad of the touch controls: the right part of the screen, where a
// finger's drag turns the view. Each frame the look axes read how far the
// finger moved since the last one, in canvas units times `sensitivity` (a
// delta, as a mouse gives, not a stick's position), and 0 in a frame it
// stood still. Other controls may add their finger's drag (the fire button
// looks as it fires).
#pragma once
#include "engine/ui/touch_control.h"

namespace engine {

class TouchLookPad : public TouchControl {
public:
    float sensitivity = 0.1f;  // look units per canvas unit of drag
    TouchAxes axes{"Mouse X", "Mouse Y"};

    TouchLookPad() { rank = kTouchZoneRank; }

    /// Adds a drag of `delta` screen pixels to this frame's look.
    void look(Vec2 delta);
    void settle() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchLookPad"; }

protected:
    void press(Vec2) override {}
    void drag(Vec2, Vec2 delta) override { look(delta); }
    void letGo() override {}

private:
    Vec2 pending_;
    bool moving_ = false;  // the last frame wrote a look, so a still frame writes 0
};

}  // namespace engine
