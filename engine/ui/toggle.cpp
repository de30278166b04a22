/*
 * Switches a toggle on and off and keeps its group in step. Clicks and submits go through flip()
 * to set(), which asks the group for permission to go off and tells it when this toggle comes on.
 * Group rules apply only while both toggle and group are active and enabled.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle that is on in a group that must keep one stays on.
    if (grouped && !on && !g->allowSwitchOff) return;
    isOn_ = on;
    // The state is already stored here, so listeners of the toggles going off find this one on;
    // its own listeners run last.
    if (grouped && on) g->toggledOn(*this, notify);
    if (notify) onValueChanged.invoke(isOn_);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::flip() {
    if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    // Leaving first keeps a toggle out of two member lists at once.
    if (ToggleGroup* old = group_.get()) old->leave(*this);
    group_ = group;
    if (!group) return;
    group->join(*this);
    if (isOn_ && isActiveAndEnabled()) group->toggledOn(*this, true);
}

void Toggle::onPointerClick(const PointerEvent& e) {
    if (e.button == 0) flip();
}

void Toggle::onSubmit() { flip(); }

void Toggle::onEnable() {
    Selectable::onEnable();
    ToggleGroup* g = group_.get();
    // A toggle switched on while disabled did not affect the group, so it claims its place now.
    if (g && isOn_ && g->isActiveAndEnabled()) g->toggledOn(*this, true);
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->leave(*this);
}

void Toggle::describe(Fields& f) {
    describeSelectable(f);
    f.field("isOn", isOn_);
}

}  // namespace engine
