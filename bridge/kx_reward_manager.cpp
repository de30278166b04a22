#include "bridge/kx_reward_manager.h"

#include "bridge/bridge_singleton.h"
#include "bridge/kx_kuo_zhan.h"
#include "bridge/native_bridge.h"
#include "engine/core/engine.h"

namespace {

// The stored reward belongs to the engine that asked for it: an action
// captured in one engine must never run in the next.
struct RewardSlot : engine::Service {
    std::function<void()> action;
};

}  // namespace

KXRewardManager* KXRewardManager::instance() { return bridge::BridgeSingleton<KXRewardManager>::Get(); }

std::function<void()>& KXRewardManager::rewardAction() {
    return engine::Engine::current().service<RewardSlot>().action;
}

void KXRewardManager::onCreate() { bridge::BridgeSingleton<KXRewardManager>::Claim(*this); }

void KXRewardManager::onReset() {
    gameObject().name = "KX_RewardManager";
    KX_KuoZhan::Zero(transform());
    engine::log("激励管理器已就绪");
}

bool KXRewardManager::onMessage(std::string_view method, const std::string*) {
    if (method != "RewardCallBack") return false;
    RewardCallBack();
    return true;
}

void KXRewardManager::ShowVideoAD(std::string_view GameObjectName, std::string_view Method,
                                  std::string_view CallbackValue) {
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::ObjectMethodValue, "ShowVideo", {GameObjectName, Method, CallbackValue});
}

void KXRewardManager::RewardCallBack() {
    // Taken out before it runs: a reward that asks for the next video stores
    // a new action, which must survive this one finishing.
    std::function<void()> action = std::move(rewardAction());
    rewardAction() = nullptr;
    if (action) action();
}
