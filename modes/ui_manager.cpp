/*
 * Polls the input on each tick and passes a "Cancel" press to the pause menu that menuOfThisScene
 * picks. The Arcade form chooses again at every press, from the active scene's name. Both managers
 * come back as a plain PlayMenu pointer, so tick can toggle either without knowing its type.
 */
#include "modes/ui_manager.h"

#include "engine/core/engine.h"
#include "engine/input/cursor.h"
#include "engine/input/engine_input.h"
#include "engine/input/touch_input.h"
#include "modes/scene_refs.h"
#include "modes/scene_table.h"

namespace modes {

template <class Mode>
void UIManager<Mode>::onStart() {
    if constexpr (isArcade<Mode>) {
        if (activeSceneIs(scenes::Tutorial))
            reportMissing("UIManager", {{"GMT", bool(this->GMT)}});
        else
            reportMissing("UIManager", {{"GM", bool(GM)}});
    } else {
        reportMissing("UIManager", {{"GM", bool(GM)}});
    }
}

template <class Mode>
void UIManager<Mode>::tick() {
    if constexpr (isArcade<Mode>) {
        if (engine::Input::getKeyDown(engine::KeyCode::L)) engine::Cursor::setLockState(engine::CursorLockMode::None);
    }
    if (!engine::TouchInput::getButtonDown("Cancel")) return;
    if (PlayMenu* menu = menuOfThisScene()) menu->ToggleMenu();
}

template <class Mode>
PlayMenu* UIManager<Mode>::menuOfThisScene() const {
    if constexpr (isArcade<Mode>) {
        if (activeSceneIs(scenes::Tutorial)) return this->GMT.get();
        return GM.get();
    } else {
        return GM.get();
    }
}

// The header declares both forms as extern templates and the bodies are defined here, so other
// files link against these two instantiations.
template class UIManager<ArcadeMode>;
template class UIManager<CampaignMode>;

}  // namespace modes
