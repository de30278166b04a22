/*
 * Ties the widget on a component's own object to its press method, and for ClickAD turns counted
 * presses into host calls. onStart registers the listener, so a widget must already be present by
 * then. Each press advances the counter, and the one that passes the threshold resets it and looks
 * up the host method by enum value.
 */
#include "bridge/click_ad.h"

#include <array>
#include <functional>

#include "bridge/native_bridge.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace {
// Indexed by the enumerator's value, so the order here must follow ADClass.
constexpr std::array<std::string_view, 7> kClassNames{"ShowTestNative",   "ShowTestTable", "ShowADOnPlay",
                                                      "ShowADOnAnyWhere", "ShowOPPO",      "ShowVIVO",
                                                      "ShowOV"};

// The press of the button or toggle on `self`'s own object (a toggle reports every change).
template <class C>
void listenToOwnWidget(C& self, void (C::*press)()) {
    engine::Ref<C> ref(&self);
    auto call = [ref, press] {
        if (auto* c = ref.get()) (c->*press)();
    };
    // With both widgets on the object, only the button is listened to.
    if (auto* b = self.gameObject().template get<engine::Button>()) b->onClick.add(call);
    else if (auto* t = self.gameObject().template get<engine::Toggle>()) t->onValueChanged.add([call](bool) { call(); });
    else engine::log("\"" + self.gameObject().name + "\" has a press advert but no button or toggle to press");
}
}  // namespace

std::string_view adClassName(ADClass c) {
    // A negative value becomes a huge unsigned one, so the single bound check covers both ends.
    const auto i = static_cast<size_t>(c);
    return i < kClassNames.size() ? kClassNames[i] : std::string_view{};
}

void ClickAD::onStart() { listenToOwnWidget(*this, &ClickAD::Press); }

void ClickAD::Press() {
    ++ClickTime;
    // With a threshold of 2, presses 1 and 2 return here; the third makes 3 > 2, resets the count
    // and goes on.
    if (ClickTime <= 弹出广告的点击次数) return;
    ClickTime = 0;
    const std::string_view method = adClassName(_adtype);
    if (method.empty()) {
        engine::log("ClickAD on \"" + gameObject().name + "\": advert class " +
                    std::to_string(static_cast<int32_t>(_adtype)) + " does not exist");
        return;
    }
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Silent, method);
}

void ClickAD::describe(engine::Fields& f) {
    f.field("弹出广告的点击次数", 弹出广告的点击次数).field("ClickTime", ClickTime);
}

void OV_ClickAD::onStart() { listenToOwnWidget(*this, &OV_ClickAD::Press); }

void OV_ClickAD::ShowAD(std::string_view ADName) { bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Unimplemented, ADName); }
