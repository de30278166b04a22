/*
 * Holds the member toggles and switches them off together or around the one just turned on. Toggle
 * calls join, leave and toggledOn; the group answers through Toggle::set, whose refusal to go off
 * depends on allowSwitchOff.
 */
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    // References that no longer resolve are skipped, so callers get no null entries.
    for (const auto& r : members_)
        if (Toggle* t = r.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::anyTogglesOn() const {
    for (const auto& r : members_)
        if (Toggle* t = r.get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    // toggles() returns a new list, so a listener that makes a toggle join or leave does not
    // disturb this loop.
    for (Toggle* t : toggles()) t->set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::join(Toggle& t) {
    // Dead references are dropped here, which keeps the list from growing as toggles come and go.
    std::erase_if(members_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(members_.begin(), members_.end(), Ref<Toggle>(t)) == members_.end()) members_.push_back(t);
}

void ToggleGroup::leave(Toggle& t) { std::erase(members_, Ref<Toggle>(t)); }

void ToggleGroup::toggledOn(Toggle& on, bool notify) {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;  // the others may go off even though the group keeps one on
    for (Toggle* t : toggles())
        if (t != &on) t->set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::describe(Fields& f) { f.field("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
