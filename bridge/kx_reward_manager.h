// Receives the host's report that a rewarded video was watched and runs the
// reward the game stored for it, once. Lives on "KX_RewardManager", created by
// the first video request if no scene carries it, and survives scene loads.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"

class KXRewardManager : public engine::Behaviour {
public:
    /// The live instance, or null.
    static KXRewardManager* instance();
    /// The reward waiting for the host's report; empty when none is waiting.
    static std::function<void()>& rewardAction();

    /// The first instance keeps its object across loads; later copies destroy their object.
    void onCreate() override;
    /// Names the object "KX_RewardManager", zeroes its transform and logs "激励管理器已就绪".
    void onReset() override;
    bool onMessage(std::string_view method, const std::string* value) override;

    /// "ShowVideo" with the three strings; a host without it gets the three-argument line.
    static void ShowVideoAD(std::string_view GameObjectName, std::string_view Method, std::string_view CallbackValue);
    /// The host's report (any value is ignored): runs the stored reward once.
    void RewardCallBack();
};
