// A button of the touch controls. While a finger holds it, it holds each of
// what it is given on the touch layer: a named button ("Jump"), a key ("R",
// "1") and an emulated mouse button (0 fire, 1 aim, 2 throw); the press and
// the lift show as those going down and up. With a `look` pad, the finger's
// drag also turns the view, as phone shooters let the fire button do.
#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/touch_control.h"

namespace engine {

class TouchLookPad;

class TouchButton : public TouchControl {
public:
    std::string button;   // touch-layer button name; empty for none
    std::string key;      // touch-layer key name; empty for none
    int32_t mouse = -1;   // emulated mouse button 0..2; -1 for none
    Ref<TouchLookPad> look;

    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchButton"; }

protected:
    void press(Vec2) override { hold(true); }
    void drag(Vec2, Vec2 delta) override;
    void letGo() override { hold(false); }

private:
    void hold(bool on);
};

}  // namespace engine
