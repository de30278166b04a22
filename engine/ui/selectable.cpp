/*
 * Gives widgets their focus, pressed state and directional navigation. Enabled widgets register in
 * the UiSystem's list, kept in creation order, and automatic navigation walks that list. A press
 * or a move ends in select(), which hands the focus change to the current EventSystem.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Incremented before use, so numbering starts at 1 and no two widgets share an order.
uint64_t nextOrder = 0;
}  // namespace

Selectable::Selectable() : order_(++nextOrder) {}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::allowsInteraction(gameObject());
}

bool Selectable::isSelected() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == &gameObject();
}

void Selectable::select() {
    EventSystem* es = EventSystem::current();
    if (!es) {
        log("cannot select \"" + gameObject().name + "\": no event system");
        return;
    }
    es->setSelectedGameObject(&gameObject());
}

Selectable* Selectable::findSelectable(MoveDirection direction) const {
    switch (navigation.mode) {
    case Navigation::Mode::None: return nullptr;
    case Navigation::Mode::Explicit: {
        Selectable* s = nullptr;
        switch (direction) {
        case MoveDirection::Up: s = navigation.selectOnUp.get(); break;
        case MoveDirection::Down: s = navigation.selectOnDown.get(); break;
        case MoveDirection::Left: s = navigation.selectOnLeft.get(); break;
        case MoveDirection::Right: s = navigation.selectOnRight.get(); break;
        case MoveDirection::None: break;
        }
        // An explicit target only has to be active and enabled; unlike automatic navigation, this
        // does not ask whether it is interactable.
        return s && s->isActiveAndEnabled() ? s : nullptr;
    }
    case Navigation::Mode::Automatic: break;
    }
    if (direction == MoveDirection::None) return nullptr;
    UiSystem* ui = UiSystem::find();
    if (!ui) return nullptr;
    // Automatic navigation ignores screen positions: Down and Right go to the next widget created,
    // Up and Left to the previous, without wrapping. If widget 2 of 3 is not interactable, Down
    // from 1 reaches 3.
    const bool forward = direction == MoveDirection::Down || direction == MoveDirection::Right;
    auto reachable = [this](Selectable* s) {
        return s != this && s->navigation.mode != Navigation::Mode::None && s->isInteractable();
    };
    const auto& all = ui->selectables();  // creation order
    if (forward) {
        for (Selectable* s : all)
            if (s->order_ > order_ && reachable(s)) return s;
    } else {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->order_ < order_ && reachable(*it)) return *it;
    }
    return nullptr;
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (e.button != 0 || !isInteractable()) return;
    // With navigation off the widget still becomes pressed but does not take the focus.
    if (navigation.mode != Navigation::Mode::None) select();
    pressed_ = true;
}

void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

void Selectable::onMove(MoveDirection direction) {
    if (Selectable* next = findSelectable(direction)) next->select();
}

void Selectable::onEnable() {
    auto& list = UiSystem::get().selectables_;
    // Sorted insertion restores the creation order after a re-enable: 2 returning to 1, 3 goes
    // between them. findSelectable() relies on this to stop at the first match.
    auto at = std::upper_bound(list.begin(), list.end(), order_,
                               [](uint64_t o, const Selectable* s) { return o < s->order_; });
    list.insert(at, this);
}

void Selectable::onDisable() {
    // A disabled component is skipped when the up event is delivered, so the pressed state has to
    // be dropped here.
    pressed_ = false;
    if (UiSystem* ui = UiSystem::find()) std::erase(ui->selectables_, this);
}

void Selectable::describeSelectable(Fields& f) { f.field("interactable", interactable); }

}  // namespace engine
