#include "modes/load_level.h"

#include <string>

#include "engine/core/engine.h"
#include "modes/loading_screen_manager.h"

namespace modes {

void LoadLevel::Load() {
    if (levelNum < 0) {
        engine::log("LoadLevel: \"" + gameObject().name + "\" names no scene to load; it stays here");
        return;
    }
    // LoadScene refuses an index outside the build table before the current scene is left.
    LoadingScreenManager::LoadScene(levelNum);
}

void LoadLevel::describe(engine::Fields& f) { f.field("levelNum", levelNum); }

}  // namespace modes
