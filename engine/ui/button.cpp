/*
 * Routes left clicks, submits and direct calls through click(), so one isInteractable() check
 * covers all three.
 */
#include "engine/ui/button.h"

namespace engine {

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

void Button::onPointerClick(const PointerEvent& e) {
    if (e.button == 0) click();
}

void Button::onSubmit() { click(); }

void Button::describe(Fields& f) { describeSelectable(f); }

}  // namespace engine
