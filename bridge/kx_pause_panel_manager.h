// The bridge's health reminder and pause panel. A tip panel ("好的") shows
// the reminder, on a timer or on request; confirming it opens a full-screen
// pause panel with a promotional picture and the channel adverts, which
// freezes the game until "继续游戏". A tip may carry a callback for a named
// scene object, delivered once the player continues; while it waits, the
// target carries the suffix "_PQKX" in its name and other reminders leave
// the tip panel alone.
//
// One live instance on a canvas of its own, above everything else.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
class Button;
}  // namespace engine

class KX_PausePanelManager : public engine::Behaviour {
public:
    static constexpr std::string_view KX_TYPE = "_PQKX";

    // --- scene values --------------------------------------------------------------
    std::string 健康提示 = "健康游戏提醒：请合理安排游戏时间。";
    /// Promotional pictures (sprite names); one is chosen at random for each pause panel.
    std::vector<std::string> 宣传图;
    bool 定时提示 = false;
    int32_t TipDelay = 30;
    bool 跨场景展示 = true;
    engine::Ref<engine::GameObject> TipPanel;
    engine::Ref<engine::Text> TipPanelText;
    engine::Ref<engine::GameObject> PausePanel;

    // --- state -----------------------------------------------------------------------
    /// The time scale when a tip was requested; restored on continue.
    float m_TimeScale = 1;

    /// The live instance, or null.
    static KX_PausePanelManager* instance();

    /// The pending callback: its target, the target's own name, the method and the value.
    struct PendingCallback {
        engine::Ref<engine::GameObject> target;
        std::string plainName, MethodName, CallBackValue;
        bool pending() const { return !plainName.empty() || static_cast<bool>(target); }
    };
    static PendingCallback& pendingCallback();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    /// Builds the tip and pause panels in code where the scene has none.
    void onReset() override;

    /// The timed reminder: shows 健康提示 unless a callback is pending, and
    /// comes back after TipDelay seconds of game time.
    void ShowTip();
    /// Shows `info` unless a callback is pending.
    void ShowTip(std::string_view info);
    /// Locks the confirm button for `Delay` real seconds with a countdown,
    /// then shows `info` unless a callback is pending.
    void ShowTip(std::string_view info, int32_t Delay);
    /// Shows `info` and holds a callback: `_method` with `_value` is
    /// delivered to `target` once the player continues.
    void ShowTip(engine::GameObject& target, std::string_view _method, std::string_view _value, std::string_view info);
    /// Restores the time scale and delivers the pending callback, if any.
    void CallBack();

    /// The tip panel's confirm button and the pause panel's continue button.
    engine::Button* confirmButton() const;
    engine::Button* continueButton() const;

    void describe(engine::Fields& f) override;
    std::string_view typeName() const override { return "KX_PausePanelManager"; }

private:
    void captureTimeScale();
    void show(std::string_view info);
    void confirm();
    void continueGame();
    engine::Sequence Countdown(int32_t delay);
    std::string countdownLabel_;  // the confirm caption a countdown restores
};
