#include "bridge/kx_bgm_manager.h"

#include "bridge/bridge_singleton.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace {
// The switch events belong to the engine whose managers subscribed.
struct BgmEvents : engine::Service {
    engine::Signal<> on, off;
};
BgmEvents& events() { return engine::Engine::current().service<BgmEvents>(); }
}  // namespace

KX_BgmManager* KX_BgmManager::instance() { return bridge::BridgeSingleton<KX_BgmManager>::Get(); }
engine::Signal<>& KX_BgmManager::BGM_ON() { return events().on; }
engine::Signal<>& KX_BgmManager::BGM_OFF() { return events().off; }

void KX_BgmManager::onCreate() {
    _aud = gameObject().get<engine::AudioSource>();
    // A copy is not subscribed: until its object goes at the end of the
    // frame it must not answer the switch with a second source.
    if (!bridge::BridgeSingleton<KX_BgmManager>::Claim(*this)) return;
    engine::Ref<KX_BgmManager> self(this);
    onId_ = BGM_ON().add([self] {
        if (auto* m = self.get()) m->Play();
    });
    offId_ = BGM_OFF().add([self] {
        if (auto* m = self.get()) m->Stop();
    });
}

void KX_BgmManager::onStart() {
    if (_backGroundMusic)
        if (auto* a = _aud.get()) a->clip = _backGroundMusic;
    if (engine::prefs().getInt(BGM_TYPE, kDefaultOn) == 1) BGM_ON().invoke();
    else BGM_OFF().invoke();
}

void KX_BgmManager::onDestroy() {
    if (onId_) BGM_ON().remove(onId_);
    if (offId_) BGM_OFF().remove(offId_);
}

void KX_BgmManager::onReset() {
    transform().localPosition = {0, 0, 0};
    transform().localScale = engine::Vec3::one();
    transform().localRotation = {};
    gameObject().name = "KX_BGM Manager";
    auto* a = gameObject().get<engine::AudioSource>();
    if (!a) a = &gameObject().add<engine::AudioSource>();
    _aud = a;
    a->loop = true;
    a->ignoreListenerPause = true;
    a->outputGroup.clear();  // the channel's music keeps its own volume, apart from the game's mixer
}

void KX_BgmManager::Play() {
    engine::log("BGM 开启");
    engine::prefs().setInt(BGM_TYPE, 1);
    if (auto* a = _aud.get()) a->play();
}

void KX_BgmManager::Stop() {
    engine::log("BGM 关闭");
    engine::prefs().setInt(BGM_TYPE, 0);
    if (auto* a = _aud.get()) a->pause();
}
