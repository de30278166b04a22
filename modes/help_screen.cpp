#include "modes/help_screen.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/engine_input.h"
#include "modes/damage.h"
#include "modes/play_menu.h"
#include "modes/scene_refs.h"
#include "modes/pref_keys.h"

void HelpScreen::onStart() {
    helpSeen = engine::prefs().getInt(modes::keys::Help, 0);
    seen = helpSeen != 0;
    engine::GameObject& self = gameObject();
    if (self.transform().parent()) {
        engine::log("HelpScreen: \"" + self.name + "\" is not a root object and stays with its scene");
        return;
    }
    // The overlay of an earlier scene was kept across the load that brought this
    // one; this scene's own overlay takes over, so only one is ever kept.
    for (HelpScreen* kept : engine::world().findAll<HelpScreen>(/*includeInactive=*/true)) {
        engine::GameObject& other = kept->gameObject();
        if (&other.scene() != &self.scene())
            engine::world().destroy(other.transform().root().gameObject());
    }
    engine::world().keepAcrossLoads(self);
}

void HelpScreen::tick() {
    if (Arcade::Damage::timesDied != 0 || seen) return;
    engine::time().timeScale = 0;
    modes::setShown(helpScreen, true);
    if (!anythingWentDown()) return;
    seen = true;
    // A pause menu opened over the overlay keeps the game stopped until it closes.
    if (!modes::PlayMenu::anyOpen()) engine::time().timeScale = 1;
    modes::setShown(helpScreen, false);
}

bool HelpScreen::anythingWentDown() {
    if (engine::Input::anyKeyDown()) return true;
    const auto& touches = engine::Input::touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const engine::Touch& t) { return t.phase == engine::TouchPhase::Began; });
}

void HelpScreen::describe(engine::Fields& f) { f.field("helpSeen", helpSeen).field("seen", seen); }
