// The bridge call every channel and advert component goes through, with the
// failure policies they use. A call the host did not implement is logged (or
// not) by its policy and the caller carries on as if it had succeeded: no
// retry, no state change, nothing passed up.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace bridge {

enum class BridgeFailurePolicy {
    Silent,              // nothing logged
    NoArguments,         // "接口：" + method + "()没有实现"
    ObjectName,          // "接口：" + method + "(String GameObjectName)没有实现"
    ObjectMethod,        // "接口：" + method + "(String GameObjectName,String Method)没有实现"
    ObjectMethodValue,   // "接口：" + method + "(String GameObjectName,String Method,String CallbackValue)没有实现"
    Unimplemented,       // "接口：" + method + "没有实现。"
};

class NativeBridge {
public:
    /// Calls the host method with 0 to 3 string arguments. Returns whether the
    /// host implemented it; on false the policy's line has been logged.
    static bool Call(BridgeFailurePolicy policy, std::string_view method,
                     std::initializer_list<std::string_view> args = {});

    /// The line `policy` logs for a failed call of `method`; empty for Silent.
    static std::string FailureLine(BridgeFailurePolicy policy, std::string_view method);

    /// The logged policy that matches a call with `argumentCount` arguments.
    static BridgeFailurePolicy PolicyForArity(size_t argumentCount);
};

}  // namespace bridge
