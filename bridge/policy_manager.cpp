/*
 * Supplies the host method names, object name, caption and log lines that turn the shared
 * pressable service button into the privacy-policy button; behaviour is inherited.
 */
#include "bridge/policy_manager.h"

namespace {
const bridge::ServiceButtonKind kPolicyManager{
    .registerMethod = "SetPolicy",
    .answerMethod = "setPolicy",
    .registerPolicy = bridge::BridgeFailurePolicy::ObjectMethodValue,
    .objectName = "KX_PolicyManager",
    .readyLine = "隐私政策检测器已就绪",
    .renameLine = "隐私政策管理器名字已重置",
    .pressMethod = "Policy",
    .label = "隐私政策",
    .labelLine = "隐私政策按钮文案已重置为“隐私政策”",
};
}  // namespace

PolicyManager::PolicyManager() : PressableServiceButton(kPolicyManager) {}
