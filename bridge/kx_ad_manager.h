// The advert front end that game code and the button binding call: one
// placement or channel advert per operation, each a host call by name. Every
// operation is static and works whether or not an instance is live; a host
// that lacks a method gets the "没有实现" line of the matching arity.
//
// The component itself is a singleton on the "KX_ADManager" object, next to
// the button binding that keeps that object across scene loads; a later copy
// destroys its own object.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/component.h"

class KXADManager : public engine::Behaviour {
public:
    /// The single live instance, or null.
    static KXADManager* _instance();

    void onCreate() override;
    /// Authoring reset: logs "广告管理器已就绪" and adds the button binding if missing.
    void onReset() override;

    // --- placements by host method name ----------------------------------
    static void ShowAD(std::string_view ADName);
    static void ShowAD(std::string_view ADName, std::string_view GameObjectName);
    static void ShowAD(std::string_view ADName, std::string_view GameObjectName, std::string_view Method);
    static void ShowAD(std::string_view ADName, std::string_view GameObjectName, std::string_view Method,
                       std::string_view CallbackValue);

    static void ShowADOnPlay();
    static void ShowADOnAnyWhere();
    static void ShowADOnStart();
    static void ShowADOnSetting();
    static void ShowADOnFinish();
    static void ShowADOnPause();
    static void ShowADOnBack();
    static void QuiloExit();

    // --- channel adverts ----------------------------------------------------
    static void ShowOPPO();
    static void ShowVIVO();
    static void Show233();
    static void ShowSanXing();
    static void ShowTestNative();
    /// Host method "ShowTestChaPing".
    static void ShowTestTable();
    /// "ShowOPPO" then "ShowVIVO"; each succeeds or fails on its own.
    static void ShowOV();
    /// Shows both channel adverts on every (clickNum + 1)-th call for `key`;
    /// the count since the last showing persists in the preference store.
    static void ShowOV(std::string_view key, int32_t clickNum);

    // --- rewarded video -----------------------------------------------------
    /// "ShowVideo" with the callback target the host reports the reward to.
    static void ShowVideoAD(std::string_view GameObjectName, std::string_view Method, std::string_view CallbackValue);
    /// Stores `action` with the reward manager (creating it if needed) and
    /// asks the host for a video that reports back to it.
    static void ShowVideo(std::function<void()> action);
};
