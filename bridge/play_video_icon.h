// The small "video" mark on rewarded-video buttons. Every enabled holder
// listens to one event; ShowVideoIcon(true) shows every mark, false hides
// them (a channel without rewarded videos hides them all).
//
// Only the host knows whether its channel has a video to offer, so it is the
// host that shows the marks: it sends "ShowVideoIcon" to the object
// "KX_PlayVideoIconManager" with "1" (show) or "0" (hide). Until it does, the
// marks stay hidden.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/signal.h"

class PlayVideoIcon : public engine::Behaviour {
public:
    /// The icon: the first child of the holder's object.
    engine::Ref<engine::GameObject> _chi;

    /// The event every enabled holder subscribes its show/hide action to.
    static engine::Signal<bool>& ShowPlayerVideoIcon();
    /// Shows (true) or hides (false) the icon of every enabled holder.
    static void ShowVideoIcon(bool type);

    /// Hides the icon until the next ShowVideoIcon(true).
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    /// Names the object "KX_PlayVideoIconManager" and takes its first child as the icon.
    void onReset() override;
    /// The host's "ShowVideoIcon": "1" shows every mark, "0" hides them; anything else is logged and ignored.
    bool onMessage(std::string_view method, const std::string* value) override;

private:
    int32_t subscription_ = 0;
};
