#include "bridge/ad_manager.h"

#include <string>

#include "bridge/bridge_singleton.h"
#include "bridge/native_bridge.h"
#include "engine/core/engine.h"

ADManager* ADManager::instance() { return bridge::BridgeSingleton<ADManager>::Get(); }

ADManager& ADManager::Instance() {
    if (ADManager* live = instance()) return *live;
    engine::GameObject& holder = engine::world().create("ADManager");
    // Kept across loads at once: a scene change requested in this very frame
    // would otherwise take the new manager with it before its start runs.
    engine::world().keepAcrossLoads(holder);
    ADManager& created = holder.add<ADManager>();
    bridge::BridgeSingleton<ADManager>::Set(&created);
    return created;
}

void ADManager::onStart() {
    ADManager* live = instance();
    if (live && live != this) {
        // Every visit to a scene that carries a manager would otherwise pile
        // up one more surviving copy. Only the component goes: its object may
        // carry other things of the scene.
        engine::log("ADManager: a manager is already live, this copy removes itself");
        engine::destroy(*this);
        return;
    }
    bridge::BridgeSingleton<ADManager>::Set(this);
    engine::world().keepAcrossLoads(gameObject());
    engine::log("不可删除单例广告类生成完毕");
}

void ADManager::ShowAD(std::string_view str) {
    engine::log(str);
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Silent, str);
}

void ADManager::ShowAD(std::string_view str, std::string_view arg) {
    engine::log(str);
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Silent, str, {arg});
}

void ADManager::ShowYS() {
    ShowAD("ShowYS");
    engine::log("原生调用成功");
}

void ADManager::ShowCtrl() {
    ShowAD("ShowCtrl");
    engine::log("ShowCtrl调用成功");
}

void ADManager::ShowPause() {
    ShowAD("ShowPause");
    engine::log("ShowPause调用成功");
}

void ADManager::ShowStartGame() {
    ShowAD("ShowStartGame");
    engine::log("ShowStartGame调用成功");
}

void ADManager::ShowDie() {
    ShowAD("ShowDie");
    engine::log("ShowDie调用成功");
}

void ADManager::ShowVictory() { ShowAD("ShowVictory"); }

void ADManager::Exit() {
    ShowAD("Exit");
    engine::log("退出游戏调用成功");
}

void ADManager::ShowVideo(std::string_view name, std::string_view, std::string_view) {
    ShowAD(name);
    engine::log(std::string(name) + "激励调用成功");
}

void ADManager::ShowVideo(std::string_view name, std::string_view, std::string_view, std::string_view arg) {
    ShowAD(name, arg);
    engine::log(std::string(name) + "激励调用成功");
}
