/*
 * Moves a panel between its closed and open size with a sequence that resizes it at the end of
 * each frame. OpenPanel and ClosePanel stop the opposite movement if its flag is set, then start
 * Animate, which ends in finish. _openPanel changes in finish alone, so it tells which movement
 * last completed, not where a running one is heading. The test panel is reached through a
 * singleton slot that onCreate fills and onDestroy empties, and ShowTestNative clones the template
 * when that slot is empty.
 */
#include "bridge/pop_out_panel.h"

#include "bridge/bridge_singleton.h"
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bridge {

namespace {
constexpr PopOutKind Test = PopOutKind::TestPanel;
constexpr const char* kTemplate = "KXTestCanvas";
}  // namespace

template <PopOutKind K>
PopOutPanel<K>* PopOutPanel<K>::instance() {
    if constexpr (K == Test) return bridge::BridgeSingleton<PopOutPanel>::Get();
    else return nullptr;
}

template <PopOutKind K>
void PopOutPanel<K>::ShowTestNative(std::optional<std::string_view> info) {
    if constexpr (K == Test) {
        PopOutPanel* panel = instance();
        if (!panel) {
            engine::GameObject* made = engine::world().clone(kTemplate);
            // The clone registers itself in onCreate, so the slot is read again here; it stays
            // null if the template carries no such component.
            panel = instance();
            if (!made || !panel) {
                engine::log("the test panel cannot be shown: the template \"KXTestCanvas\" has no NativeTestManager");
                return;
            }
            // The text must be saved before OpenPanel below overwrites it, or the default would be
            // lost.
            if (auto* t = panel->_infoText.get()) panel->_defaultInfo = t->text;
        }
        panel->OpenPanel(info);
    }
}

template <PopOutKind K>
void PopOutPanel<K>::onCreate() {
    // A later test panel neither registers nor goes: it stays inert.
    if constexpr (K == Test) {
        if (instance()) return;
        bridge::BridgeSingleton<PopOutPanel>::Set(this);
        engine::world().keepAcrossLoads(gameObject());
    }
}

template <PopOutKind K>
void PopOutPanel<K>::onDestroy() {
    // An inert later panel must not empty the slot that the registered one still holds.
    if constexpr (K == Test)
        if (instance() == this) bridge::BridgeSingleton<PopOutPanel>::Set(nullptr);
}

template <PopOutKind K>
void PopOutPanel<K>::onStart() {
    if constexpr (K == PopOutKind::SidePanel) {
        _rect = &engine::RectTransform::of(gameObject());
        initSize = _rect->size().x;  // whatever the direction
        SetSize(initSize);
        if (auto* t = this->Btn_text.get()) t->text = this->_closeStr;
    } else {
        SetSize(initSize);
    }
}

template <PopOutKind K>
void PopOutPanel<K>::OpenPanel(std::optional<std::string_view> info) {
    if (PanelInCloseAnimal) stopAllSequences();
    if constexpr (K == Test) {
        // The text is replaced even when the panel is already open, so a new report shows without
        // replaying the movement.
        if (auto* t = this->_infoText.get()) t->text = info ? std::string(*info) : this->_defaultInfo;
        if (!_openPanel) start("Open", Animate(true));
    } else {
        (void)info;
        start("Open", Animate(true));
    }
}

template <PopOutKind K>
void PopOutPanel<K>::ClosePanel() {
    if (PanelInOpenAnimal) stopAllSequences();
    if constexpr (K == Test) {
        if (_openPanel) start("Close", Animate(false));
    } else {
        start("Close", Animate(false));
    }
}

template <PopOutKind K>
void PopOutPanel<K>::ChangePanelState() {
    if (PanelInAnimal()) return;
    if (_openPanel) ClosePanel();
    else OpenPanel();
}

template <PopOutKind K>
void PopOutPanel<K>::SetSize(float value) {
    auto* r = _rect.get();
    if (!r) return;
    if (_popOutDirection == popDir::Horizontal) r->setSize({value, PanelHeight});
    else r->setSize({PanelWidth, value});
}

template <PopOutKind K>
engine::Sequence PopOutPanel<K>::Animate(bool opening) {
    (opening ? PanelInOpenAnimal : PanelInCloseAnimal) = true;
    if (AnimaTime <= 0) {
        // No duration to divide by: the panel is at its end at once.
        engine::log("pop-out \"" + gameObject().name + "\": AnimaTime " + std::to_string(AnimaTime) +
                    " is not a duration, the panel jumps to its end");
        finish(opening);
        co_return;
    }
    float elapsed = 0;
    do {
        co_await endOfFrame();
        elapsed += engine::time().deltaTime();
        const float progress = elapsed / AnimaTime;
        // Closing reads the same curve backwards: a quarter of the way through, it evaluates at
        // 0.75. With the default sizes, a curve value of 0.5 gives 5 + 87.5 * 0.5 = 48.75.
        SetSize(initSize + popSize * OpenCurve.evaluate(opening ? progress : 1 - progress));
    } while (elapsed < AnimaTime);
    finish(opening);
}

template <PopOutKind K>
void PopOutPanel<K>::finish(bool opened) {
    // The last frame may overshoot AnimaTime, and the curve need not end at 0 or 1, so the exact
    // end size is written here: 92.5 open or 5 closed by default.
    SetSize(opened ? initSize + popSize : initSize);
    _openPanel = opened;
    (opened ? PanelInOpenAnimal : PanelInCloseAnimal) = false;
    if constexpr (K == PopOutKind::SidePanel)
        if (auto* t = this->Btn_text.get()) t->text = opened ? this->_openStr : this->_closeStr;
}

template <PopOutKind K>
void PopOutPanel<K>::describe(engine::Fields& f) {
    f.field("initSize", initSize).field("popSize", popSize).field("AnimaTime", AnimaTime);
    f.field("_openPanel", _openPanel).field("PanelInOpenAnimal", PanelInOpenAnimal);
    f.field("PanelInCloseAnimal", PanelInCloseAnimal);
}

template class PopOutPanel<PopOutKind::TestPanel>;
template class PopOutPanel<PopOutKind::SidePanel>;

}  // namespace bridge
