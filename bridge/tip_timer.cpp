/*
 * Runs a reminder as a loop of delayed calls: onStart finds the panel and the button's text, hides
 * the panel and schedules Tip, and Tip shows the panel, starts the countdown and schedules itself
 * again.
 */
#include "bridge/tip_timer.h"

#include <string>

#include "bridge/kx_canvas_controller.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

void TipTimer::onStart() {
    engine::Transform* first = transform().child(0);
    TipPanel = first ? &first->gameObject() : nullptr;
    auto* b = Confirm_btn.get();
    Confirm_Text = b ? b->gameObject().getInChildren<engine::Text>(true) : nullptr;
    if (!TipPanel || !b) engine::log("TipTimer on \"" + gameObject().name + "\" needs a panel child and a confirm button");
    if (auto* p = TipPanel.get()) p->setActive(false);
    // The button holds the listener, so it takes a checked Ref instead of a bare this and does
    // nothing once the timer is gone.
    engine::Ref<TipTimer> self(this);
    if (b)
        b->onClick.add([self] {
            if (auto* t = self.get()) t->confirm();
        });
    invokeLater("Tip", kFirstTip, [this] { Tip(); });
}

void TipTimer::Tip() {
    if (auto* p = TipPanel.get()) p->setActive(true);
    if (auto* b = Confirm_btn.get()) b->interactable = false;
    start("Countdown", Countdown());
    // Scheduled from the showing, so a tip left unconfirmed does not hold back the next.
    invokeLater("Tip", kNextTip, [this] { Tip(); });
}

engine::Sequence TipTimer::Countdown() {
    for (int i = 3; i >= 1; --i) {
        if (auto* t = Confirm_Text.get()) t->text = std::to_string(i);
        co_await wait(1.0f);
    }
    if (auto* t = Confirm_Text.get()) t->text = "确认";
    if (auto* b = Confirm_btn.get()) b->interactable = true;
}

void TipTimer::confirm() {
    KX_CanvasController::ShowPausePanel().invoke("继续游戏");
    if (auto* p = TipPanel.get()) p->setActive(false);
}
