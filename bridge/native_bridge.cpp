/*
 * Forwards calls to the host and turns a failed one into a log line worded by the caller's policy,
 * while the result still goes back to the caller.
 */
#include "bridge/native_bridge.h"

#include "engine/core/log.h"
#include "engine/host/host.h"

namespace bridge {

bool NativeBridge::Call(BridgeFailurePolicy policy, std::string_view method,
                        std::initializer_list<std::string_view> args) {
    // The engine is tested first, so without one the host is not called and the call counts as
    // failed.
    bool done = engine::Engine::exists() && engine::callHost(method, args);
    if (!done) {
        std::string line = FailureLine(policy, method);
        // An empty line is how Silent asks for no logging.
        if (!line.empty()) engine::log(line);
    }
    return done;
}

std::string NativeBridge::FailureLine(BridgeFailurePolicy policy, std::string_view method) {
    std::string m(method);
    switch (policy) {
        case BridgeFailurePolicy::Silent: return {};
        case BridgeFailurePolicy::NoArguments: return "接口：" + m + "()没有实现";
        case BridgeFailurePolicy::ObjectName: return "接口：" + m + "(String GameObjectName)没有实现";
        case BridgeFailurePolicy::ObjectMethod: return "接口：" + m + "(String GameObjectName,String Method)没有实现";
        case BridgeFailurePolicy::ObjectMethodValue:
            return "接口：" + m + "(String GameObjectName,String Method,String CallbackValue)没有实现";
        case BridgeFailurePolicy::Unimplemented: return "接口：" + m + "没有实现。";
    }
    // Reached only by a value outside the enum, which then logs nothing, as Silent does.
    return {};
}

BridgeFailurePolicy NativeBridge::PolicyForArity(size_t argumentCount) {
    switch (argumentCount) {
        case 0: return BridgeFailurePolicy::NoArguments;
        case 1: return BridgeFailurePolicy::ObjectName;
        case 2: return BridgeFailurePolicy::ObjectMethod;
        // Three arguments and anything above share the longest signature.
        default: return BridgeFailurePolicy::ObjectMethodValue;
    }
}

}  // namespace bridge
