// Gives each entry of an opened dropdown list its own font, so that every
// option can be shown in the typeface it names. It sits on the dropdown's own
// object, after the dropdown: a click or submit that opens the list reaches the
// dropdown first, which builds the list, and then this handler.
#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

class DropDownHandler : public engine::Behaviour, public engine::PointerClickHandler, public engine::SubmitHandler {
public:
    std::vector<std::string> fonts;  // one per list entry, in order; filled by the scene

    void OnButtonClick() { ChangeFonts(); }
    void onPointerClick(const engine::PointerEvent&) override { OnButtonClick(); }
    void onSubmit() override { OnButtonClick(); }
    /// Entry i of the open list (after the item template) gets fonts[i - 1].
    void ChangeFonts();

private:
    bool shortListReported_ = false;
};
