/*
 * Runs a two-step pause: a tip panel whose confirm button opens the pause panel and requests
 * adverts, then a continue button there that resumes play. The ShowTip overloads feed the first
 * step, onStart wires confirm and continueGame to the two buttons, and CallBack ends the sequence
 * by messaging the waiting target. m_TimeScale carries the speed to resume at through to the last
 * step. The pending callback is held per engine, and while one is set the overloads without a
 * target leave the tip's text and visibility alone.
 */
#include "bridge/kx_pause_panel_manager.h"

#include <string>

#include "bridge/bridge_singleton.h"
#include "bridge/kx_pause_panel_controller.h"
#include "bridge/native_bridge.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The pending callback belongs to the engine whose tip asked for it.
struct PendingSlot : engine::Service {
    KX_PausePanelManager::PendingCallback callback;
};

constexpr float kCallBackDelay = 0.1f;  // game seconds between continue and the callback
constexpr int32_t kTopSortOrder = 32767;

// --- panels built in code (authoring reset) ---------------------------------------------------

engine::GameObject& panel(engine::GameObject& under, const char* name) {
    auto& p = engine::world().create(name, &under.transform());
    p.add<engine::Image>();
    p.transform().localScale = engine::Vec3::one();
    auto& r = engine::RectTransform::of(p);
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {800, 600};
    return p;
}

engine::Text& text(engine::GameObject& parent, std::string caption) {
    auto& o = engine::world().create("Text", &parent.transform());
    auto& t = o.add<engine::Text>();
    t.fontSize = 45;
    t.color = engine::Color(0, 0, 0, 1);
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.text = std::move(caption);
    auto& r = engine::RectTransform::of(o);
    r.anchoredPosition = {0, 0};
    r.sizeDelta = engine::RectTransform::of(parent).size();
    return t;
}

engine::GameObject& button(engine::GameObject& under, std::string caption) {
    auto& b = engine::world().create("Button", &under.transform());
    b.add<engine::Image>();
    b.add<engine::Button>();
    b.transform().localScale = engine::Vec3::one();
    auto& r = engine::RectTransform::of(b);
    r.sizeDelta = {225, 75};
    // 63 above the panel's bottom edge, measured to the button's lower edge.
    const float panelHeight = engine::RectTransform::of(under).size().y;
    // On a 600-high panel this gives -300 + 63 + 37.5 = -199.5 for the button's centre, so its
    // lower edge lies at -237, 63 above -300.
    r.anchoredPosition = {0, -panelHeight / 2 + 63 + 75 / 2.0f};
    // The caption copies the button's size, so sizeDelta has to be set before this call.
    text(b, std::move(caption));
    return b;
}

}  // namespace

KX_PausePanelManager* KX_PausePanelManager::instance() { return bridge::BridgeSingleton<KX_PausePanelManager>::Get(); }

KX_PausePanelManager::PendingCallback& KX_PausePanelManager::pendingCallback() {
    return engine::Engine::current().service<PendingSlot>().callback;
}

// --- lifecycle ----------------------------------------------------------------------------------

void KX_PausePanelManager::onCreate() { bridge::BridgeSingleton<KX_PausePanelManager>::Claim(*this, 跨场景展示); }

void KX_PausePanelManager::onStart() {
    // The click handlers hold a Ref instead of `this` and test it on each click, so they do
    // nothing once it is empty.
    engine::Ref<KX_PausePanelManager> self(this);
    if (auto* b = confirmButton())
        b->onClick.add([self] {
            if (auto* m = self.get()) m->confirm();
        });
    else engine::log("KX_PausePanelManager: the tip panel has no confirm button");
    // continueButton() searches under PausePanel, so this lookup by name has to come before the
    // wiring below.
    if (!PausePanel)
        if (engine::Transform* found = transform().find(KX_PausePanelController::PanelName))
            PausePanel = &found->gameObject();
    if (auto* b = continueButton())
        b->onClick.add([self] {
            if (auto* m = self.get()) m->continueGame();
        });
    else engine::log("KX_PausePanelManager: the pause panel has no continue button");
    if (auto* t = TipPanel.get()) t->setActive(false);
    if (auto* p = PausePanel.get()) p->setActive(false);
    // The first reminder waits half as long again: with TipDelay 30 it comes after 45 game
    // seconds, and ShowTip() then repeats it every 30.
    if (定时提示) invokeLater("ShowTip", TipDelay * 1.5f, [this] { ShowTip(); });
}

void KX_PausePanelManager::onDestroy() {
    // A duplicate being destroyed must not clear the slot that the live instance holds.
    if (instance() == this) bridge::BridgeSingleton<KX_PausePanelManager>::Set(nullptr);
}

void KX_PausePanelManager::onReset() {
    gameObject().name = "KX_PausePanelManager";
    auto* canvas = gameObject().get<engine::Canvas>();
    if (!canvas) canvas = &gameObject().add<engine::Canvas>();
    canvas->sortingOrder = kTopSortOrder;
    auto* scaler = gameObject().get<engine::CanvasScaler>();
    if (!scaler) scaler = &gameObject().add<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    if (!TipPanel) {
        auto& tip = panel(gameObject(), "TipPanel");
        TipPanel = &tip;
        if (!TipPanelText) {
            auto& t = text(tip, "记得修改一下这个的尺寸");
            t.verticalOverflow = engine::VerticalWrapMode::Overflow;
            t.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
            auto& r = engine::RectTransform::of(t.gameObject());
            r.anchoredPosition = {0, 50};
            r.sizeDelta = {600, 300};
            TipPanelText = &t;
        }
        button(tip, "好的");
    }
    if (!PausePanel) {
        auto& pause = panel(gameObject(), "PausePanel");
        auto& go = button(pause, "继续游戏");
        // The reset is called by hand so that the panel takes the name onStart looks for when
        // PausePanel is unset.
        pause.add<KX_PausePanelController>().onReset();
        // The panel grows from 800 by 600 to the canvas size only after button() has used the
        // smaller height; the next line replaces the y of -199.5 computed from it.
        engine::RectTransform::of(pause).setSize(engine::RectTransform::of(gameObject()).size());
        engine::RectTransform::of(go).anchoredPosition = {0, 350};
        pause.setActive(false);
        PausePanel = &pause;
    }
}

// --- operations ----------------------------------------------------------------------------------

engine::Button* KX_PausePanelManager::confirmButton() const {
    // The panel may still be hidden when this is asked, because the countdown overload of ShowTip
    // starts its countdown before it shows the panel.
    auto* t = TipPanel.get();
    return t ? t->getInChildren<engine::Button>(true) : nullptr;
}

engine::Button* KX_PausePanelManager::continueButton() const {
    auto* p = PausePanel.get();
    return p ? p->getInChildren<engine::Button>(true) : nullptr;
}

void KX_PausePanelManager::captureTimeScale() { m_TimeScale = engine::time().timeScale; }

void KX_PausePanelManager::show(std::string_view info) {
    if (auto* t = TipPanelText.get()) t->text = std::string(info);
    if (auto* t = TipPanel.get()) t->setActive(true);
}

void KX_PausePanelManager::ShowTip() {
    captureTimeScale();
    // A pending callback skips this one showing only; the timer below is set again either way.
    if (!pendingCallback().pending()) show(健康提示);
    // One chain of reminders: a reminder asked for by hand restarts the
    // period instead of starting a second chain beside the timed one.
    cancelInvoke("ShowTip");
    // This does not look at 定时提示, so a single call by hand is enough to start the repeating
    // reminder.
    invokeLater("ShowTip", static_cast<float>(TipDelay), [this] { ShowTip(); });
}

void KX_PausePanelManager::ShowTip(std::string_view info) {
    captureTimeScale();
    engine::log(pendingCallback().plainName);
    if (pendingCallback().pending()) return;
    show(info);
}

void KX_PausePanelManager::ShowTip(std::string_view info, int32_t Delay) {
    captureTimeScale();
    // One countdown on the button: a new one replaces the running one, which
    // would otherwise unlock the button early and take its caption with it.
    stop("Countdown");
    // The lock applies even when a callback is pending: the waiting tip keeps its text, but its
    // confirm button is held for Delay seconds. A Delay of zero or less unlocks it without a wait.
    start("Countdown", Countdown(Delay));
    engine::log(pendingCallback().plainName);
    if (pendingCallback().pending()) return;
    show(info);
}

void KX_PausePanelManager::ShowTip(engine::GameObject& target, std::string_view _method, std::string_view _value,
                                   std::string_view info) {
    PendingCallback& p = pendingCallback();
    // A tip that replaces a waiting one gives the earlier target its name
    // back first: it would otherwise keep the suffix for good, and the same
    // target asked for twice would carry it twice.
    if (auto* earlier = p.target.get()) earlier->name = p.plainName;
    const std::string name = target.name;
    engine::log(name + "(" + name + std::string(KX_TYPE) + ")的 " + std::string(_method) + " 方法调用了弹窗.\n值为：" +
                std::string(_value) + " ,提示信息为： " + std::string(info));
    // From here the new request overwrites the earlier one, whose method is then no longer
    // delivered.
    p.target = &target;
    p.plainName = name;
    p.MethodName = std::string(_method);
    p.CallBackValue = std::string(_value);
    // A target named "Shop" is stored as plainName "Shop" and becomes "Shop_PQKX", the name
    // CallBack searches for.
    target.name = name + std::string(KX_TYPE);
    show(info);
}

void KX_PausePanelManager::CallBack() {
    engine::time().timeScale = m_TimeScale;
    engine::log("CallBack");
    PendingCallback& p = pendingCallback();
    if (!p.pending()) return;
    // Taken out first: the receiver may ask for the next tip at once.
    PendingCallback taken = std::move(p);
    // A moved-from string has an unspecified value, so the slot is reset explicitly to make
    // pending() false before the receiver runs.
    p = {};
    // The lookup uses the suffixed name, so the suffix may come off only afterwards. If no object
    // has that name, nothing is sent and the callback is dropped.
    if (engine::GameObject* target = engine::world().find(taken.plainName + std::string(KX_TYPE)))
        target->sendMessage(taken.MethodName, &taken.CallBackValue);
    if (auto* t = taken.target.get()) t->name = taken.plainName;
    engine::log("CallBack：");
}

void KX_PausePanelManager::confirm() {
    if (auto* t = TipPanel.get()) t->setActive(false);
    if (auto* pause = PausePanel.get()) {
        // The picture is chosen before the panel is activated, so it is in place when the panel
        // appears. An empty list has no index to draw, and the panel keeps the sprite it has.
        if (!宣传图.empty())
            if (auto* picture = pause->get<engine::Image>())
                picture->sprite = 宣传图[engine::random().wholeNumberBelow(0, static_cast<int32_t>(宣传图.size()))];
        pause->setActive(true);
    }
    // Both channels are asked and both results ignored; Silent keeps a host that lacks either
    // method from adding log lines.
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Silent, "ShowOPPO");
    bridge::NativeBridge::Call(bridge::BridgeFailurePolicy::Silent, "ShowVIVO");
}

void KX_PausePanelManager::continueGame() {
    // The delay counts game time, so it runs at the speed restored below: 0.1 real seconds at
    // scale 1, 0.2 at scale 0.5.
    if (pendingCallback().pending()) invokeLater("CallBack", kCallBackDelay, [this] { CallBack(); });
    if (auto* pause = PausePanel.get()) pause->setActive(false);
    // Set after the panel is hidden, so that m_TimeScale has the last word over the scale the
    // panel's own controller restores.
    engine::time().timeScale = m_TimeScale;
}

engine::Sequence KX_PausePanelManager::Countdown(int32_t delay) {
    engine::Button* b = confirmButton();
    if (!b) co_return;
    // Button and label are kept as Refs and tested again after each wait, since either may be
    // destroyed while the sequence is suspended.
    engine::Ref<engine::Button> button(b);
    engine::Text* caption = b->gameObject().getInChildren<engine::Text>(true);
    engine::Ref<engine::Text> label(caption);
    // A countdown that replaces a running one restores the caption it found
    // before that one began, not the number it was showing.
    if (caption && countdownLabel_.empty()) countdownLabel_ = caption->text;
    b->interactable = false;
    for (int32_t i = delay; i >= 1; --i) {
        // With caption "好的" and a delay of 3 the label reads "好的(3)", "好的(2)", "好的(1)", then "好的"
        // again.
        if (auto* t = label.get()) t->text = countdownLabel_ + "(" + std::to_string(i) + ")";
        // Real time keeps the countdown moving even when the game's time scale is 0.
        co_await waitRealtime(1.0f);
    }
    if (auto* t = label.get()) t->text = countdownLabel_;
    // An empty label marks that no countdown is under way, so the next one reads the caption
    // afresh.
    countdownLabel_.clear();
    if (auto* bb = button.get()) bb->interactable = true;
}

void KX_PausePanelManager::describe(engine::Fields& f) {
    f.field("定时提示", 定时提示).field("TipDelay", TipDelay).field("m_TimeScale", m_TimeScale);
}
