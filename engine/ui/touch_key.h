// An on-screen key of the touch controls: while a finger holds the widget, the
// touch input layer reports its key held, and the press and the release show
// as that key going down and up, as a key of the touch controls does. A key
// that is hidden or switched off under a finger is let go, so it never sticks.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class TouchKey : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    std::string key;  // the key name the touch layer reports ("E")

    bool held() const { return held_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override;
    void describe(Fields& f) override;
    std::string_view typeName() const override { return "TouchKey"; }

private:
    void hold(bool on);
    bool held_ = false;
};

}  // namespace engine
