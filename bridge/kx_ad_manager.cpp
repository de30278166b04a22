#include "bridge/kx_ad_manager.h"

#include <initializer_list>
#include <limits>

#include "bridge/bridge_singleton.h"
#include "bridge/kx_reward_manager.h"
#include "bridge/native_bridge.h"
#include "engine/core/engine.h"
#include "bridge/show_ad_manager.h"

KXADManager* KXADManager::_instance() { return bridge::BridgeSingleton<KXADManager>::Get(); }

// It does not keep its object by itself: the button binding beside it does.
void KXADManager::onCreate() { bridge::BridgeSingleton<KXADManager>::Claim(*this, false); }

void KXADManager::onReset() {
    engine::log("广告管理器已就绪");
    if (!gameObject().get<ShowADManager>()) gameObject().add<ShowADManager>();
}

// --- placements by name ----------------------------------------------------------------------

namespace {
// Every placement logs the failure line that names its own arguments.
void callPlacement(std::string_view ADName, std::initializer_list<std::string_view> args) {
    bridge::NativeBridge::Call(bridge::NativeBridge::PolicyForArity(args.size()), ADName, args);
}
}  // namespace

void KXADManager::ShowAD(std::string_view ADName) { callPlacement(ADName, {}); }

void KXADManager::ShowAD(std::string_view ADName, std::string_view GameObjectName) {
    callPlacement(ADName, {GameObjectName});
}

void KXADManager::ShowAD(std::string_view ADName, std::string_view GameObjectName, std::string_view Method) {
    callPlacement(ADName, {GameObjectName, Method});
}

void KXADManager::ShowAD(std::string_view ADName, std::string_view GameObjectName, std::string_view Method,
                         std::string_view CallbackValue) {
    callPlacement(ADName, {GameObjectName, Method, CallbackValue});
}

void KXADManager::ShowADOnPlay() { ShowAD("ShowADOnPlay"); }
void KXADManager::ShowADOnAnyWhere() { ShowAD("ShowADOnAnyWhere"); }
void KXADManager::ShowADOnStart() { ShowAD("ShowADOnStart"); }
void KXADManager::ShowADOnSetting() { ShowAD("ShowADOnSetting"); }
void KXADManager::ShowADOnFinish() { ShowAD("ShowADOnFinish"); }
void KXADManager::ShowADOnPause() { ShowAD("ShowADOnPause"); }
void KXADManager::ShowADOnBack() { ShowAD("ShowADOnBack"); }
void KXADManager::QuiloExit() { ShowAD("QuiloExit"); }

// --- channel adverts -------------------------------------------------------------------------

void KXADManager::ShowOPPO() { ShowAD("ShowOPPO"); }
void KXADManager::ShowVIVO() { ShowAD("ShowVIVO"); }
void KXADManager::Show233() { ShowAD("Show233"); }
void KXADManager::ShowSanXing() { ShowAD("ShowSanXing"); }
void KXADManager::ShowTestNative() { ShowAD("ShowTestNative"); }
void KXADManager::ShowTestTable() { ShowAD("ShowTestChaPing"); }

void KXADManager::ShowOV() {
    // Both channels, always in this order; a host offers one channel or the
    // other, so neither call depends on the other's outcome.
    ShowOPPO();
    ShowVIVO();
}

void KXADManager::ShowOV(std::string_view key, int32_t clickNum) {
    engine::Prefs& prefs = engine::prefs();
    int32_t count = prefs.getInt(key, 0);
    // A counter whose threshold is never reached must not wrap into negative
    // numbers (and undefined arithmetic) after two thousand million calls.
    if (count < std::numeric_limits<int32_t>::max()) ++count;
    prefs.setInt(key, count);
    if (prefs.getInt(key, 0) > clickNum) {
        prefs.setInt(key, 0);
        ShowOPPO();
        ShowVIVO();
    }
}

// --- rewarded video --------------------------------------------------------------------------

void KXADManager::ShowVideoAD(std::string_view GameObjectName, std::string_view Method,
                              std::string_view CallbackValue) {
    ShowAD("ShowVideo", GameObjectName, Method, CallbackValue);
}

void KXADManager::ShowVideo(std::function<void()> action) {
    KXRewardManager::rewardAction() = nullptr;
    KXRewardManager::rewardAction() = std::move(action);
    KXRewardManager* rewards = KXRewardManager::instance();
    if (!rewards) {
        engine::GameObject& holder = engine::world().create("GameObject");
        rewards = &holder.add<KXRewardManager>();
        rewards->onReset();
    }
    ShowAD("ShowVideo", rewards->gameObject().name, "RewardCallBack", "");
}
