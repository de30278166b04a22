/*
 * Switches the direct children on or off only when the shown flag differs from the state last
 * applied, which the first tick always finds.
 */
#include "engine/ui/touch_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void TouchPanel::tick() {
    const int32_t shown = UiSystem::get().touchControlsShown ? 1 : 0;
    if (shown == shown_) return;
    shown_ = shown;
    for (Transform* child : transform().children()) child->gameObject().setActive(shown != 0);
}

void TouchPanel::describe(Fields& f) { f.field("shown", shown_); }

}  // namespace engine
