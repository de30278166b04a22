// The pattern shared by the channel's service elements (privacy policy, more
// games, customer-service mail): each registers with the host whenever its
// object is enabled, passing its own object name and the method through
// which the host answers, and hides itself when the host answers "-1" (a
// channel that does not offer it).
#pragma once
#include <string>
#include <string_view>

#include "bridge/native_bridge.h"
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace bridge {

struct ServiceButtonKind {
    std::string_view registerMethod;  // host method called on enable
    std::string_view answerMethod;    // inbound method the host answers with
    bridge::BridgeFailurePolicy registerPolicy;
    std::string_view objectName;  // the name the reset gives the object
    std::string_view readyLine;   // logged by the reset
    std::string_view renameLine;  // logged when the reset renames the object
    // Pressable elements only:
    std::string_view pressMethod = {};  // host method called when a pointer goes down
    std::string_view label = {};        // the caption the reset writes
    std::string_view labelLine = {};    // logged when it does
};

class ServiceButton : public engine::Behaviour {
public:
    /// The value sent with the registration.
    std::string TestValue = "1";

    /// Registers with the host, every time the object is enabled.
    void onEnable() override;
    bool onMessage(std::string_view method, const std::string* value) override;
    void describe(engine::Fields& f) override;

protected:
    explicit ServiceButton(const ServiceButtonKind& kind) : kind_(kind) {}
    /// "-1" hides the element; false for any other value (left to the element).
    bool hideOnRefusal(std::string_view value);
    /// The reset's naming: logs the ready line and gives the object its name.
    void resetName();
    /// The host's answer; the base hides on "-1".
    virtual void answer(std::string_view value) { hideOnRefusal(value); }

    const ServiceButtonKind& kind_;
};

/// A service element the player presses: the host page opens as the finger
/// goes down, not on release.
class PressableServiceButton : public ServiceButton, public engine::PointerDownHandler {
public:
    void onPointerDown(const engine::PointerEvent& e) override;
    /// Names the object and writes the caption into its first child text.
    void onReset() override;

protected:
    using ServiceButton::ServiceButton;
};

}  // namespace bridge
