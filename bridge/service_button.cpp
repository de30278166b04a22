/*
 * Runs the exchange between a service element and the host, with the strings that differ taken
 * from the element's kind. onEnable sends the object's name and the answer method, and onMessage
 * later picks out that method and passes its value to the virtual answer.
 */
#include "bridge/service_button.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace bridge {

void ServiceButton::onEnable() {
    bridge::NativeBridge::Call(kind_.registerPolicy, kind_.registerMethod,
                       {gameObject().name, kind_.answerMethod, TestValue});
}

bool ServiceButton::onMessage(std::string_view method, const std::string* value) {
    if (method != kind_.answerMethod) return false;
    // A host that sends no value at all has said nothing about the element.
    if (value) answer(*value);
    // True even without a value: the message was still meant for this element.
    return true;
}

bool ServiceButton::hideOnRefusal(std::string_view value) {
    if (value != "-1") return false;
    engine::log("隐藏" + gameObject().name);
    // Enabling the object again registers it again, so the host can give a new answer.
    gameObject().setActive(false);
    return true;
}

void ServiceButton::resetName() {
    engine::log(kind_.readyLine);
    if (gameObject().name != kind_.objectName) {
        engine::log(kind_.renameLine);
        gameObject().name = std::string(kind_.objectName);
    }
}

void PressableServiceButton::onPointerDown(const engine::PointerEvent&) {
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::NoArguments, kind_.pressMethod);
}

void PressableServiceButton::onReset() {
    resetName();
    if (auto* caption = gameObject().getInChildren<engine::Text>(true)) {
        engine::log(kind_.labelLine);
        caption->text = std::string(kind_.label);
    }
}

void ServiceButton::describe(engine::Fields& f) { f.field("TestValue", TestValue); }

}  // namespace bridge
