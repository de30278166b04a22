/*
 * Broadcasts a show-or-hide flag to every enabled icon holder through one signal owned by the
 * current engine. onMessage turns the host's text into the flag, ShowVideoIcon raises the signal,
 * and the handler added in onEnable switches that holder's icon.
 */
#include "bridge/play_video_icon.h"

#include "engine/core/engine.h"

namespace {
struct VideoIconEvent : engine::Service {
    engine::Signal<bool> event;
};
}  // namespace

engine::Signal<bool>& PlayVideoIcon::ShowPlayerVideoIcon() {
    return engine::Engine::current().service<VideoIconEvent>().event;
}

void PlayVideoIcon::ShowVideoIcon(bool type) { ShowPlayerVideoIcon().invoke(type); }

void PlayVideoIcon::onStart() {
    if (!_chi) {
        // Placed without its reset: the icon is still the first child, if there is one.
        engine::Transform* first = transform().child(0);
        engine::log("PlayVideoIcon on \"" + gameObject().name + "\" has no icon set" +
                    (first ? ", taking its first child" : " and no child to show"));
        if (first) _chi = &first->gameObject();
    }
    if (auto* icon = _chi.get()) icon->setActive(false);
}

void PlayVideoIcon::onEnable() {
    engine::Ref<PlayVideoIcon> self(this);
    // The signal's last value is not replayed here, so a holder enabled after a broadcast keeps
    // its icon as it was until the next one.
    subscription_ = ShowPlayerVideoIcon().add([self](bool show) {
        if (auto* me = self.get())
            if (auto* icon = me->_chi.get()) icon->setActive(show);
    });
}

void PlayVideoIcon::onDisable() {
    if (subscription_) ShowPlayerVideoIcon().remove(subscription_);
    // Zero means not subscribed, so a repeated disable removes nothing.
    subscription_ = 0;
}

void PlayVideoIcon::onReset() {
    gameObject().name = "KX_PlayVideoIconManager";
    engine::Transform* first = transform().child(0);
    _chi = first ? &first->gameObject() : nullptr;
}

bool PlayVideoIcon::onMessage(std::string_view method, const std::string* value) {
    if (method != "ShowVideoIcon") return false;
    if (value && (*value == "1" || *value == "0")) {
        ShowVideoIcon(*value == "1");
    } else {
        engine::log("ShowVideoIcon: the host sent " + std::string(value ? "neither \"1\" nor \"0\"" : "no value") +
                    "; the video marks stay as they are");
    }
    // A bad value still returns true, because the method name was recognised.
    return true;
}
