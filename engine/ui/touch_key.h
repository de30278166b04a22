// An on-screen key of the touch controls: while a finger holds the widget, the
// touch input layer reports its key held, and the press and the release show
// as that key going down and up, as a key of the touch controls does. A
// finger takes it as it takes any touch control; a pointer press through the
// event system (a click aimed at it) holds it too. A key that is hidden or
// switched off under a finger is let go, so it never sticks.
#pragma once
#include <string>

#include "engine/ui/event_handlers.h"
#include "engine/ui/touch_control.h"

namespace engine {

class TouchKey : public TouchControl, public PointerDownHandler, public PointerUpHandler {
public:
    std::string key;  // the key name the touch layer reports ("E")

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchKey"; }

protected:
    void press(Vec2) override;
    void drag(Vec2, Vec2) override {}
    void letGo() override { hold(false); }

private:
    void hold(bool on);
    bool held_ = false;
};

}  // namespace engine
