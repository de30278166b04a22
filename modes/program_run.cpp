/*
 * Overwrites static members outright, so a call in mid-run would zero the deaths and replace the
 * scene waiting to load.
 */
#include "modes/program_run.h"

#include "modes/damage.h"
#include "modes/loading_screen_manager.h"

namespace modes {

void beginProgramRun() {
    Arcade::Damage::timesDied = 0;
    LoadingScreenManager::sceneToLoad = -1;
    LoadingScreenManager::loadingSceneIndex = scenes::Loading.index;
    LoadingScreenManager::backgroundLoadingPriority = ThreadPriority::Normal;
}

}  // namespace modes
