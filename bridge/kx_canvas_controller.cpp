/*
 * Switches one canvas between home, loading and pause panels by way of two events. onStart claims
 * the instance, subscribes, closes all panels and opens home. The start button closes them again,
 * shows the loading panel and runs Loading, which feeds the slider until the scene is ready, then
 * raises the pause event. Its handler requests both channel adverts and shows the pause panel with
 * the text it was given.
 */
#include "bridge/kx_canvas_controller.h"

#include "bridge/bridge_singleton.h"
#include "bridge/kx_ad_manager.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace {
struct CanvasEvents : engine::Service {
    engine::Signal<> closeAll;
    engine::Signal<std::string> showPause;
};
CanvasEvents& events() { return engine::Engine::current().service<CanvasEvents>(); }

void setShown(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (auto* p = panel.get()) p->setActive(on);
}
}  // namespace

KX_CanvasController* KX_CanvasController::instance() { return bridge::BridgeSingleton<KX_CanvasController>::Get(); }
engine::Signal<>& KX_CanvasController::ALL_KX_Panel_Close() { return events().closeAll; }
engine::Signal<std::string>& KX_CanvasController::ShowPausePanel() { return events().showPause; }

void KX_CanvasController::onStart() {
    // A copy is not subscribed: it goes at the end of this frame, and until
    // then its panels must not answer for the live canvas.
    if (!bridge::BridgeSingleton<KX_CanvasController>::Claim(*this)) return;
    engine::Ref<KX_CanvasController> self(this);
    closeId_ = ALL_KX_Panel_Close().add([self] {
        if (auto* c = self.get()) c->CloseAll();
    });
    showId_ = ShowPausePanel().add([self](const std::string& text) {
        if (auto* c = self.get()) c->ShowPauseInfo(text);
    });
    if (auto* s = LoadingSlider.get()) s->interactable = false;
    // Works only after the subscription above, because this canvas closes its own panels through
    // the event too; home is opened afterwards for the same reason.
    ALL_KX_Panel_Close().invoke();
    if (auto* b = StartButton.get())
        b->onClick.add([self] {
            if (auto* c = self.get()) c->StartGame();
        });
    else engine::log("KX_CanvasController: no start button");
    setShown(HomePanel, true);
}

void KX_CanvasController::onDestroy() {
    // A zero id means nothing was subscribed, as with a copy that was turned away in onStart.
    if (closeId_) ALL_KX_Panel_Close().remove(closeId_);
    if (showId_) ShowPausePanel().remove(showId_);
}

void KX_CanvasController::onReset() {
    gameObject().name = "KX_Canvas";
    auto* canvas = gameObject().get<engine::Canvas>();
    if (!canvas) canvas = &gameObject().add<engine::Canvas>();
    canvas->sortingOrder = 32767;
}

void KX_CanvasController::ShowPauseInfo(std::string_view str) {
    KXADManager::ShowOPPO();
    KXADManager::ShowVIVO();
    setShown(PausePanel, true);
    if (auto* t = _infoText.get()) t->text = std::string(str);
}

void KX_CanvasController::CloseAll() {
    setShown(HomePanel, false);
    setShown(LoadingPanel, false);
    setShown(PausePanel, false);
}

void KX_CanvasController::StartGame() {
    // A second press while the first load runs would start a second load.
    if (isRunning("Loading")) return;
    ALL_KX_Panel_Close().invoke();
    setShown(LoadingPanel, true);
    start("Loading", Loading());
}

engine::Sequence KX_CanvasController::Loading() {
    float elapsed = 0;
    // The sequence can continue past the scene change because Claim keeps this object across
    // loads.
    async = engine::world().loadAsync(GameSceneIndex);  // an unknown index is logged and done at once
    while (!async->isDone()) {
        // Progress of 0.5 is shown as it is, while anything from 0.9 up fills the bar.
        progressValue = async->progress() < 0.9f ? async->progress() : 1.0f;
        if (auto* s = LoadingSlider.get()) s->setValue(progressValue);
        co_await nextFrame();
        elapsed += engine::time().deltaTime();
    }
    if (elapsed < MINI_LOADING_TIME) {
        engine::time().timeScale = 0;
        // With a minimum of 3 seconds and 1.2 elapsed, this waits 1.8. It has to count real time,
        // since game time has just been stopped.
        co_await waitRealtime(MINI_LOADING_TIME - elapsed);
    }
    // Runs after a long load as well, so a time scale left over from before is also set back to 1.
    engine::time().timeScale = 1;
    // Closing comes first; in the other order it would hide the pause panel that the next event
    // opens.
    ALL_KX_Panel_Close().invoke();
    ShowPausePanel().invoke("进入游戏");
}

void KX_CanvasController::describe(engine::Fields& f) {
    f.field("MINI_LOADING_TIME", MINI_LOADING_TIME).field("progressValue", progressValue);
}
