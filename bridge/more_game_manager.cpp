/*
 * Supplies the host method names, object name, caption and log lines that turn the shared
 * pressable service button into the more-games button; the behaviour is inherited.
 */
#include "bridge/more_game_manager.h"

namespace {
const bridge::ServiceButtonKind kMoreGameManager{
    .registerMethod = "SetMoreGame",
    .answerMethod = "setMoreGame",
    .registerPolicy = bridge::BridgeFailurePolicy::ObjectMethodValue,
    .objectName = "KX_MoreGameManager",
    .readyLine = "更多精彩检测器已就绪",
    .renameLine = "更多精彩管理器名字已重置",
    .pressMethod = "MoreGame",
    .label = "更多精彩",
    .labelLine = "更多精彩按钮文案已重置为“更多精彩”",
};
}  // namespace

MoreGameManager::MoreGameManager() : PressableServiceButton(kMoreGameManager) {}
